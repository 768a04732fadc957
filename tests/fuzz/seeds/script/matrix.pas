type
  TMatrix = array[1..2, 1..3] of Integer;
  TSquare = array[1..2, 1..2] of Integer;
var
  a: TMatrix;
  b: array[1..3, 1..2] of Integer;
  c: TSquare;
  i, j, k: Integer;
begin
  for i := 1 to 2 do
    for j := 1 to 3 do
    begin
      a[i, j] := i + j;
      b[j, i] := i * j;
    end;
  for i := 1 to 2 do
    for j := 1 to 2 do
    begin
      c[i][j] := 0;
      for k := 1 to 3 do
        c[i, j] := c[i, j] + a[i, k] * b[k, j];
    end;
  for i := 1 to 2 do
    WriteLn(c[i, 1]:4, c[i, 2]:4);
end.
