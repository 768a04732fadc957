program Nesting;

function SumOfSquares(n: Integer): Integer;
var total: Integer;

  procedure Add(k: Integer);
  begin
    total := total + k;
  end;

  function Square(k: Integer): Integer;
  begin
    Square := k * k;
  end;

var i: Integer;
begin
  total := 0;
  for i := 1 to n do
    Add(Square(i));
  Result := total;
end;

function IsEven(n: Integer): Boolean; forward;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Exit(False);
  Result := IsEven(n - 1);
end;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Exit(True);
  Result := IsOdd(n - 1);
end;

function Collatz(n: Integer): Integer;
begin
  Result := 0;
  while n <> 1 do
  begin
    if Odd(n) then n := 3 * n + 1 else n := n div 2;
    Collatz := Result + 1;
  end;
end;

procedure Countdown(var n: Integer);
  procedure Step;
  begin
    Write(n, ' ');
    Dec(n);
  end;
begin
  while n > 0 do Step;
  WriteLn('start');
end;

var c: Integer;
begin
  WriteLn(SumOfSquares(5));
  WriteLn(IsEven(10), ' ', IsOdd(7), ' ', IsEven(3));
  WriteLn(Collatz(6), ' ', Collatz(27));
  c := 3;
  Countdown(c);
  WriteLn(c);
end.
