type
  TCharSet = set of Char;
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TDays = set of TDay;
const
  Digits: TCharSet = ['0'..'9'];
  Weekend: TDays = [Sat, Sun];

function Classify(const s: string): string;
var
  i, letters, digitCount, others: Integer;
  c: Char;
begin
  letters := 0; digitCount := 0; others := 0;
  for i := 1 to Length(s) do
  begin
    c := s[i];
    if c in Digits then
      Inc(digitCount)
    else if UpCase(c) in ['A'..'Z'] then
      Inc(letters)
    else
      Inc(others);
  end;
  Result := Format('%d harf, %d rakam, %d diğer', [letters, digitCount, others]);
end;

function KeyAllowed(Key: Char): Boolean;
begin
  Result := Key in ['0'..'9', #8];
end;

var
  d: TDay;
  free: TDays;
begin
  WriteLn(Classify('Masa 12, kat 3!'));
  WriteLn(KeyAllowed('7'), ' ', KeyAllowed(#8), ' ', KeyAllowed('x'));
  free := Weekend + [Wed];
  for d := Mon to Sun do
    if d in free then Write(Ord(d):2);
  WriteLn;
  WriteLn(Wed in Weekend, ' ', [Sat] * free = [Sat]);
end.
