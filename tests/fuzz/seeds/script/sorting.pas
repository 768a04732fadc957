program Sorting;
const
  N = 8;
type
  TNumbers = array[1..N] of Integer;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

procedure BubbleSort(var v: TNumbers);
var i, j: Integer;
begin
  for i := Low(v) to High(v) - 1 do
    for j := Low(v) to High(v) - i do
      if v[j] > v[j + 1] then
        Swap(v[j], v[j + 1]);
end;

procedure Show(const v: TNumbers);
var i: Integer;
begin
  for i := Low(v) to High(v) do
    Write(v[i]:3);
  WriteLn;
end;

const
  Start: TNumbers = (42, 7, 19, 3, 88, 7, 1, 56);
var
  a: TNumbers;
begin
  a := Start;
  BubbleSort(a);
  Show(a);
  Show(Start);
end.
