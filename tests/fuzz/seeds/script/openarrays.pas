procedure QuickSort(var a: array of Integer; lo, hi: Integer);
var i, j, pivot, t: Integer;
begin
  i := lo; j := hi;
  pivot := a[(lo + hi) div 2];
  repeat
    while a[i] < pivot do Inc(i);
    while a[j] > pivot do Dec(j);
    if i <= j then
    begin
      t := a[i]; a[i] := a[j]; a[j] := t;
      Inc(i); Dec(j);
    end;
  until i > j;
  if lo < j then QuickSort(a, lo, j);
  if i < hi then QuickSort(a, i, hi);
end;

function Sum(const v: array of Integer): Integer;
var i: Integer;
begin
  Result := 0;
  for i := 0 to High(v) do
    Result := Result + v[i];
end;

var
  marks: array[1..6] of Integer = (5, 2, 9, 1, 7, 3);
  i: Integer;
begin
  QuickSort(marks, 0, 5);
  for i := Low(marks) to High(marks) do
    Write(marks[i], ' ');
  WriteLn(Sum(marks));
  WriteLn(Sum([10, 20, 30]), ' ', Low(marks), '..', High(marks));
end.
