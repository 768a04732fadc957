const
  Names: array[1..3] of string = ('Çorba', 'Pilav', 'Ayran');
  Prices: array[1..3] of Double = (45, 60.5, 15.25);
  Counts: array[1..3] of Integer = (2, 1, 4);
var
  i: Integer;
  sum: Double;
begin
  sum := 0;
  for i := 1 to 3 do
  begin
    WriteLn(Names[i]:8, Counts[i]:3, Prices[i]:8:2, Prices[i] * Counts[i]:9:2);
    sum := sum + Prices[i] * Counts[i];
  end;
  Write('Toplam':8);
  Write(sum:20:2);
  WriteLn;
end.
