var
  s, t: string;
  i: Integer;
begin
  s := 'Adisyon No';
  Insert(':', s, 8);
  Delete(s, 1, 3);
  WriteLn(s, '|', UpperCase(s), '|', LowerCase('ÇAY Bardak'), '|', Copy(s, 2, 3), '|', Pos('No', s));
  t := '';
  for i := Length(s) downto 1 do
    t := t + s[i];
  WriteLn(t);
  WriteLn('[', Trim('  iki  '), '][', TrimLeft('  iki  '), '][', TrimRight('  iki  '), ']');
  WriteLn(StringOfChar('=', 10));
  WriteLn(StringReplace('1.234.567', '.', '', [rfReplaceAll]), ' ', StringReplace('Kola kola', 'kola', 'su', [rfIgnoreCase]));
  WriteLn(QuotedStr('Ali''nin'), ' ', UpCase('x'), ' ', IntToHex(48879, 4), ' ', Chr(65), Ord('a'));
  WriteLn(IntToStr(-15), ' ', StrToInt('  42'), ' ', StrToIntDef('4x', -1), ' ', FloatToStr(12.5), ' ', StrToFloat('3,25') * 2:0:1);
  WriteLn(Format('%-6s|%6s|%4d|%.2f|%3.1f%%', ['Masa', 'Kasa', 7, 1234.5, 12.34]));
  WriteLn(Format('%n TL', [1234567.5]), ' ', FormatFloat('#,##0.00', 9876.5));
end.
