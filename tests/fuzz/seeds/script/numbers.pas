var
  x: Double;
  n: Integer;
begin
  WriteLn(Abs(-7), ' ', Abs(-2.5):0:1, ' ', Sqr(12), ' ', Sqrt(2):0:4);
  WriteLn(Round(2.5), ' ', Round(-2.5), ' ', Trunc(9.99), ' ', Frac(-1.25):0:2, ' ', Int(-1.75):0:1);
  WriteLn(Sin(Pi / 2):0:3, ' ', Cos(Pi):0:3, ' ', ArcTan(1) * 4:0:6, ' ', Ln(1):0:1, ' ', Exp(1):0:5);
  WriteLn(Power(2, 10):0:0, ' ', Power(9, 0.5):0:1, ' ', Max(4, 11), ' ', Min(-3, 2), ' ', Max(1.5, 1):0:1);
  WriteLn(Odd(7), ' ', Odd(10), ' ', Succ(41), ' ', Pred('b'), ' ', Succ('y'));
  Randomize;
  n := Random(6) + 1;
  x := Random;
  WriteLn((n >= 1) and (n <= 6), ' ', (x >= 0) and (x < 1));
end.
