var s: string; a: array[1..3] of Integer; i: Integer;
begin
  s := FormatDateTime('dddd d mmmm yyyy hh:nn', Now) + FormatFloat('#,##0.00', 1234.5);
  for i := 1 to 3 do a[i] := i * i;
  if Confirm('Devam?') then FCSR('FCari', 1);
  ShowMessage(s + IntToStr(a[3]));
end.