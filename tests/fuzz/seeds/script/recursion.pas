var
  moves: string;
  count: Integer;

procedure Hanoi(n: Integer; from, onto, via: Char);
begin
  if n = 0 then Exit;
  Hanoi(n - 1, from, via, onto);
  Inc(count);
  moves := moves + from + onto + ' ';
  Hanoi(n - 1, via, onto, from);
end;

function Reverse(const s: string): string;
begin
  if Length(s) <= 1 then
    Result := s
  else
    Result := Reverse(Copy(s, 2, Length(s) - 1)) + s[1];
end;

function IsPalindrome(s: string): Boolean;
var i: Integer;
begin
  s := LowerCase(s);
  Result := True;
  for i := 1 to Length(s) div 2 do
    if s[i] <> s[Length(s) + 1 - i] then
    begin
      Result := False;
      Break;
    end;
end;

begin
  moves := '';
  count := 0;
  Hanoi(3, 'A', 'C', 'B');
  WriteLn(count, ': ', Trim(moves));
  WriteLn(Reverse('kasa'), ' ', IsPalindrome('Kayak'), ' ', IsPalindrome('masa'));
end.
