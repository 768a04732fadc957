const
  Limit = 50;
var
  composite: array[2..Limit] of Boolean;
  i, j, count: Integer;
  primes: string;
begin
  for i := 2 to Limit do
    composite[i] := False;
  i := 2;
  while i * i <= Limit do
  begin
    if not composite[i] then
    begin
      j := i * i;
      while j <= Limit do
      begin
        composite[j] := True;
        Inc(j, i);
      end;
    end;
    Inc(i);
  end;
  count := 0;
  primes := '';
  for i := 2 to Limit do
    if not composite[i] then
    begin
      Inc(count);
      if primes <> '' then primes := primes + ',';
      primes := primes + IntToStr(i);
    end;
  WriteLn(count, ': ', primes);
end.
