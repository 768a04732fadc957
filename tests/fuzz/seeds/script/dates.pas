var
  d: TDateTime;
  y, m, day, h, mi, s, ms: Word;
begin
  d := EncodeDate(2024, 1, 31) + EncodeTime(18, 30, 15, 0);
  DecodeDate(d, y, m, day);
  DecodeTime(d, h, mi, s, ms);
  WriteLn(y, ' ', m, ' ', day, ' ', h, ':', mi, ':', s);
  WriteLn(DateToStr(d), ' ', DayOfWeek(d));
  WriteLn(DateToStr(IncMonth(d)), ' ', DateToStr(IncMonth(d, -2)), ' ', DateToStr(IncMonth(EncodeDate(2023, 1, 31))));
  WriteLn(FormatDateTime('dd.mm.yyyy hh:nn:ss', d), ' ', FormatDateTime('d mmmm yyyy dddd', d));
  WriteLn(DateToStr(StrToDate('29.02.2024') + 1), ' ', Trunc(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1)));
  WriteLn(Now >= Date, ' ', Time < 1);
end.
