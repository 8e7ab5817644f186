{ The exchange library's C interface for Free Pascal and Delphi: the handle,
  reading, writing, the replay and the output buffer. Texts are UTF-8. }
unit JwwGaibuC;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}

interface

const
{$IFDEF MSWINDOWS}
  JwwGaibuLib = 'jwwgaibu.dll';
{$ELSE}
  JwwGaibuLib = 'jwwgaibu_c';
{$ENDIF}

type
  PJgData = Pointer;

function jg_new: PJgData; cdecl; external JwwGaibuLib;
procedure jg_free(jg: PJgData); cdecl; external JwwGaibuLib;
function jg_version: PAnsiChar; cdecl; external JwwGaibuLib;
function jg_OpenTempFile(jg: PJgData; path: PAnsiChar): Integer; cdecl; external JwwGaibuLib;
function jg_SaveTempFile(jg: PJgData; path: PAnsiChar): Integer; cdecl; external JwwGaibuLib;
procedure jg_S_Init(jg: PJgData); cdecl; external JwwGaibuLib;
procedure jg_S_EntAll(jg: PJgData; a1, a2, a3, a4, a5, a6, a7, a8: Integer); cdecl; external JwwGaibuLib;
procedure jg_S_EntAllp(jg: PJgData; a1, a2, a3, a4, a5, a6, a7, a8: Integer); cdecl; external JwwGaibuLib;
function jg_EntN(jg: PJgData): Integer; cdecl; external JwwGaibuLib;
function jg_t_MemN(jg: PJgData): Integer; cdecl; external JwwGaibuLib;
function jg_t_Mem(jg: PJgData; i: Integer): PAnsiChar; cdecl; external JwwGaibuLib;

implementation

end.
