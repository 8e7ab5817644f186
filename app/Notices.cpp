/*
 * Puts a recorded notice into words, as an English UTF-8 line for stderr or a Japanese UTF-16
 * message for a window. Both forms choose their sentence by the notice's kind and take the error
 * number stored in it, so a later change of errno cannot alter the reason given. No state is kept
 * here.
 */
#include "Notices.h"

#include <cerrno>
#include <cstring>

#include "MyFunc.h"
#include "Platform.h"

namespace {

std::string Utf8(const std::u16string& text) { return platform::EncodeUtf8(text); }

std::string Quoted(const std::u16string& file) {
  // Parentheses, not braces: {1, '"'} would make a two-character string starting with code 1.
  std::string quoted(1, '"');
  quoted += Utf8(file);
  quoted += '"';
  return quoted;
}

// The result is copied into a string at once, since a later strerror call may overwrite its
// buffer.
std::string Reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// The system's reasons in Japanese, for the reasons a user can act on; the
// number for the rest.
std::u16string ReasonInJapanese(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return u"アクセスが拒否されました。";
    case EROFS: return u"読み取り専用のドライブです。";
    case EBUSY: return u"ほかのプログラムが使用中です。";
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every platform defines EDQUOT.
    case EDQUOT:
#endif
      return u"ディスクの空き容量が足りません。";
    case EFBIG: return u"ファイルが大きすぎます。";
    case ENOENT: return u"ファイルまたはフォルダーが見つかりません。";
    case ENOMEM: return u"メモリが足りません。";
    case EISDIR: return u"同じ名前のフォルダーがあります。";
    case EIO: return u"読み書きのエラーが起きました。";
    case ELOOP: return u"リンクをたどれません。";
    case ENAMETOOLONG: return u"名前が長すぎます。";
    // 0 also lands here and reads "エラー 0 が起きました。", where Reason says "unknown error".
    default: return u"エラー " + IntStr(error) + u" が起きました。";
  }
}

}  // namespace

// Must depend on the kind alone: TForm1::Notify asks before it fills in the file names.
bool IsRunFailure(const TNotice& notice) {
  return notice.kind == TNoticeKind::ExchangeUnreadable || notice.kind == TNoticeKind::AnswerNotWritten ||
         notice.kind == TNoticeKind::SettingsOpenElsewhere;
}

std::string NoticeLine(const TNotice& n) {
  const std::string line = "pelno: ";
  switch (n.kind) {
    case TNoticeKind::ExchangeUnreadable:
      return line + "cannot read " + Quoted(n.file) + ": " + Reason(n.error) + "; no answer was written";
    case TNoticeKind::AnswerNotWritten:
      return line + "cannot write the answer to " + Quoted(n.file) + ": " + Reason(n.error);
    case TNoticeKind::SettingsUnreadable:
      return line + "cannot read the settings file " + Quoted(n.file) + ": " + Reason(n.error) +
             "; this run uses the defaults and leaves the file as it is";
    case TNoticeKind::SettingsSetAside:
      return line + "the settings file " + Quoted(n.file) + " was damaged; it is kept as " + Quoted(n.keptAs) +
             " and written anew";
    case TNoticeKind::SettingsNotSaved:
      return line + "cannot save the settings file " + Quoted(n.file) + ": " + Reason(n.error);
    case TNoticeKind::SettingsOpenElsewhere:
      return line + "the settings of " + Quoted(n.file) + " are open in another window";
  }
  return line;
}

std::u16string NoticeMessage(const TNotice& n) {
  // Built for every kind, but left out below for the two that TForm1 records with error 0.
  const std::u16string where = u"\n\n" + n.file + u"\n" + ReasonInJapanese(n.error);
  switch (n.kind) {
    case TNoticeKind::ExchangeUnreadable:
      return u"作図データのファイルを読めないため、線を作図しませんでした。" + where;
    case TNoticeKind::AnswerNotWritten:
      return u"作図した線をファイルに書き込めなかったため、線は作図されていません。" + where;
    case TNoticeKind::SettingsUnreadable:
      return u"設定ファイルを読めないため、既定の設定を使います。設定ファイルは変更しません。" + where;
    case TNoticeKind::SettingsSetAside:
      return u"設定ファイルが壊れていたため、次の名前で残し、新しく作り直します。\n\n" + n.keptAs;
    case TNoticeKind::SettingsNotSaved:
      // The buttons' meaning rests on TForm1::CloseSaving: after a failed save, OK tries again and
      // Cancel closes unsaved.
      return u"設定を保存できませんでした。" + where +
             u"\n\nOK でもう一度保存します。キャンセルで保存せずに閉じます。";
    case TNoticeKind::SettingsOpenElsewhere:
      return u"このフォルダーの設定は、ほかのウィンドウで開いています。\n\n" + n.file;
  }
  // Reached only by a value outside the enumerators.
  return {};
}
