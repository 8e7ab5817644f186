{ recolour IN OUT COLOUR: reads the exchange file IN, sends every entity back
  in the colour COLOUR and writes the answer to OUT, as jgtool replay --col
  does. Exit code 1 when a file cannot be read or written. }
program recolour;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}

uses
  SysUtils, JwwGaibuC;

var
  jg: PJgData;
  col: Integer;
begin
  if (ParamCount <> 3) or not TryStrToInt(ParamStr(3), col) then
  begin
    WriteLn(ErrOutput, 'usage: recolour IN OUT COLOUR');
    Halt(2);
  end;
  jg := jg_new;
  try
    if jg_OpenTempFile(jg, PAnsiChar(UTF8Encode(ParamStr(1)))) <> 1 then
    begin
      WriteLn(ErrOutput, 'recolour: cannot read "', ParamStr(1), '"');
      Halt(1);
    end;
    jg_S_Init(jg);
    jg_S_EntAll(jg, -1, -1, col, -1, -1, -1, -1, 0);
    if jg_SaveTempFile(jg, PAnsiChar(UTF8Encode(ParamStr(2)))) <> 1 then
    begin
      WriteLn(ErrOutput, 'recolour: cannot write "', ParamStr(2), '"');
      Halt(1);
    end;
    WriteLn(jg_EntN(jg), ' entities, ', jg_t_MemN(jg), ' command lines');
  finally
    jg_free(jg);
  end;
end.
