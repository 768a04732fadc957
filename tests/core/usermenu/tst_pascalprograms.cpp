// Ordinary Pascal programs, run the way a user menu item runs its command (RunScript on the data
// module's script host): what each writes with Write and WriteLn, worked out by hand.
#include "moduletest.h"
#include "testregistry.h"

#include "core/fsdm/sqlroutines.h"
#include "core/script/engine.h"
#include "core/usermenu/usermenu.h"

#include <QTest>

namespace {

// Collects each line the script engine writes to its console while an instance is alive.
struct Console {
    Console()
    {
        // Each call delivers one finished line. Pieces from Write join until a WriteLn ends them,
        // as in "3 2 1 start". The lambda keeps this, so the object must outlive the scripts it
        // records.
        script::setConsoleHandler([this](const QString &line) { lines << line; });
    }
    // Clearing the handler keeps later script output away from this destroyed list.
    ~Console() { script::setConsoleHandler({}); }
    // The list is compared whole, so an extra, missing or reordered line fails.
    QStringList lines;
};

// The nested Add updates SumOfSquares's total, giving 1+4+9+16+25 = 55. IsOdd and IsEven recurse
// into each other through the forward declaration. Collatz writes to its own name while reading
// Result, so both hold one value: 6 runs 3,10,5,16,8,4,2,1, which is eight steps. Countdown's var
// parameter reaches c, which ends at 0.
const char *const kNesting = R"(program Nesting;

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
)";

// a := Start copies the typed constant, so the second Show still prints the declared order. Each
// pass i of BubbleSort stops at High(v) − i, because the i largest values already sit at the end.
// :3 pads each number to three characters.
const char *const kSorting = R"(program Sorting;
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
)";

// marks is declared 1..6, but the open-array parameter counts from 0 to 5, hence QuickSort(marks,
// 0, 5). Low and High on marks itself still give 1 and 6. The sorted values sum to 27, and Sum
// also takes the literal [10, 20, 30].
const char *const kOpenArrays = R"(procedure QuickSort(var a: array of Integer; lo, hi: Integer);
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
)";

// AddItem grows the array by one and fills index k, the old length. first := bill[0] copies the
// record, so bill[0].Qty stays 4. Totals: 7.5×4 + 32×2 + 5×3 = 109. :0:2 gives two decimals with
// no padding and a comma separator.
const char *const kRecords = R"(type
  TItem = record
    Name: string;
    Price: Double;
    Qty: Integer;
  end;
  TItems = array of TItem;

procedure AddItem(var items: TItems; const name: string; price: Double; qty: Integer);
var k: Integer;
begin
  k := Length(items);
  SetLength(items, k + 1);
  items[k].Name := name;
  items[k].Price := price;
  items[k].Qty := qty;
end;

function Total(const items: TItems): Double;
var i: Integer;
begin
  Result := 0;
  for i := 0 to High(items) do
    Result := Result + items[i].Price * items[i].Qty;
end;

var
  bill: TItems;
  first: TItem;
  i: Integer;
begin
  AddItem(bill, 'Çay', 7.5, 4);
  AddItem(bill, 'Kahve', 32, 2);
  AddItem(bill, 'Su', 5, 3);
  first := bill[0];
  first.Qty := 100;
  for i := Low(bill) to High(bill) do
    WriteLn(bill[i].Name, ' x', bill[i].Qty, ' = ', bill[i].Price * bill[i].Qty:0:2);
  WriteLn('Toplam: ', Total(bill):0:2, ' (', Length(bill), ' kalem, ilki ', bill[0].Qty, ')');
end.
)";

// With a[i,k] = i+k and b[k,j] = k*j, c[1,1] = 2·1+3·2+4·3 = 20 and c[2,1] = 3+8+15 = 26; column 2
// doubles them. c[i][j] and c[i, j] name the same element.
const char *const kMatrix = R"(type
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
)";

// Crossing out starts at i*i and runs while i*i ≤ 50, so the last i crossed from is 7. Fifteen
// primes remain, and the comma is added only once the list is non-empty.
const char *const kSieve = R"(const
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
)";

// 'Masa 12, kat 3!' holds seven letters, three digits and five others: three spaces, a comma and
// '!'. free is Weekend plus Wed, so the ordinals 2, 5 and 6 are written at width 2. [Sat] * free =
// [Sat] tests membership through intersection.
const char *const kSets = R"(type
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
)";

// For 'x1' the finally line comes before the except line, and ExceptionMessage gives the handled
// message when no name is bound. The bare raise passes the same exception to the outer handler,
// which appends its message to 'iç'.
const char *const kExceptions = R"(function Divide(a, b: Integer): Integer;
begin
  if b = 0 then
    raise Exception.Create('Sıfıra bölme: ' + IntToStr(a));
  Result := a div b;
end;

function TryDivide(a, b: Integer): string;
begin
  try
    Result := IntToStr(Divide(a, b));
  except
    on E: Exception do
      Result := 'hata (' + E.Message + ')';
  end;
end;

procedure Process(const text: string);
var n: Integer;
begin
  try
    try
      n := StrToInt(text);
      WriteLn('sayı ', n);
    finally
      WriteLn('bitti: ', text);
    end;
  except
    WriteLn('geçersiz: ', ExceptionMessage);
  end;
end;

var log: string;
begin
  WriteLn(TryDivide(10, 3), ' ', TryDivide(1, 0));
  Process('12');
  Process('x1');
  log := '';
  try
    try
      Divide(5, 0);
    except
      on E: Exception do
      begin
        log := 'iç';
        raise;
      end;
    end;
  except
    on E: Exception do
      log := log + ', dış: ' + E.Message;
  end;
  WriteLn(log);
end.
)";

// The expected lines fix these rules: Round takes halves away from zero, Trunc cuts toward zero,
// and Frac and Int keep the sign. Random values vary after Randomize, so only their ranges are
// checked.
const char *const kNumbers = R"(var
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
)";

// Insert at 8 puts ':' before the space, giving 'Adisyon: No'. Dropping 'Adi' leaves 'syon: No',
// where 'No' is at position 7. LowerCase leaves 'Ç' as it is, StrToInt skips leading spaces, and
// StrToFloat reads '3,25' with its comma.
const char *const kTexts = R"(var
  s, t: string;
  i: Integer;
begin
  s := 'Adisyon No';
  Insert(':', s, 8);
  Delete(s, 1, 3);
  WriteLn(s, '|', UpperCase(s), '|', LowerCase('ÇAY Bardak'), '|', Copy(s, 2, 3), '|', Pos('No', s));
  t := '';
  for i := Length(s) downto 1 do
    t := t + s[i];
  WriteLn(t);
  WriteLn('[', Trim('  iki  '), '][', TrimLeft('  iki  '), '][', TrimRight('  iki  '), ']');
  WriteLn(StringOfChar('=', 10));
  WriteLn(StringReplace('1.234.567', '.', '', [rfReplaceAll]), ' ', StringReplace('Kola kola', 'kola', 'su', [rfIgnoreCase]));
  WriteLn(QuotedStr('Ali''nin'), ' ', UpCase('x'), ' ', IntToHex(48879, 4), ' ', Chr(65), Ord('a'));
  WriteLn(IntToStr(-15), ' ', StrToInt('  42'), ' ', StrToIntDef('4x', -1), ' ', FloatToStr(12.5), ' ', StrToFloat('3,25') * 2:0:1);
  WriteLn(Format('%-6s|%6s|%4d|%.2f|%3.1f%%', ['Masa', 'Kasa', 7, 1234.5, 12.34]));
  WriteLn(Format('%n TL', [1234567.5]), ' ', FormatFloat('#,##0.00', 9876.5));
end.
)";

// 31 January 2024 is a Wednesday, numbered 4 with Sunday as 1. IncMonth clamps to a shorter
// month's last day: 29 February 2024, 30 November 2023 and 28 February 2023. Month and day names
// come out in Turkish. Now, Date and Time change, so only their relations are checked.
const char *const kDates = R"(var
  d: TDateTime;
  y, m, day, h, mi, s, ms: Word;
begin
  d := EncodeDate(2024, 1, 31) + EncodeTime(18, 30, 15, 0);
  DecodeDate(d, y, m, day);
  DecodeTime(d, h, mi, s, ms);
  WriteLn(y, ' ', m, ' ', day, ' ', h, ':', mi, ':', s);
  WriteLn(DateToStr(d), ' ', DayOfWeek(d));
  WriteLn(DateToStr(IncMonth(d)), ' ', DateToStr(IncMonth(d, -2)), ' ', DateToStr(IncMonth(EncodeDate(2023, 1, 31))));
  WriteLn(FormatDateTime('dd.mm.yyyy hh:nn:ss', d), ' ', FormatDateTime('d mmmm yyyy dddd', d));
  WriteLn(DateToStr(StrToDate('29.02.2024') + 1), ' ', Trunc(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1)));
  WriteLn(Now >= Date, ' ', Time < 1);
end.
)";

// Widths pad on the left and count characters, so 'Çorba' gets three spaces at width 8. sum = 90 +
// 60,5 + 61 = 211,5, written at width 20 after 'Toplam' and ended by an empty WriteLn.
const char *const kWidths = R"(const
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
)";

// Three disks take 2³ − 1 = 7 moves, and Trim drops the space after the last one. IsPalindrome
// lowercases its value parameter, so 'Kayak' matches; it compares mirrored positions up to half
// the length.
const char *const kRecursion = R"(var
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
)";

// list[2] gets a copy of c. The other elements start empty, so they become Boş1 and Boş3 with
// balances 1 and 3 and zip 0, while Ayşe's copy reaches 14,5. with FSDM.q walks the two rows the
// test opened, and with FSDM, q finds q inside FSDM.
const char *const kWith = R"(program WithRecords;
type
  TAddress = record
    City: string;
    Zip: Integer;
  end;
  TCustomer = record
    Name: string;
    Address: TAddress;
    Balance: Double;
  end;
var
  c: TCustomer;
  list: array[1..3] of TCustomer;
  i: Integer;
begin
  with c do
  begin
    Name := 'Ayşe';
    Balance := 12.5;
    with Address do
    begin
      City := 'İzmir';
      Zip := 35000;
    end;
  end;
  with c, Address do
    WriteLn(Name, ' ', City, ' ', Zip, ' ', Balance:0:2);
  list[2] := c;
  for i := 1 to 3 do
    with list[i] do
    begin
      if Name = '' then
        Name := 'Boş' + IntToStr(i);
      Balance := Balance + i;
    end;
  for i := 1 to 3 do
    with list[i], Address do
      Write(Name, ':', Balance:0:1, ':', Zip, ' ');
  WriteLn;
  with FSDM.q do
  begin
    First;
    while not Eof do
    begin
      Write(FieldByName('KEYNAME').AsString, '=', FieldByName('VALUESTR').AsString, ' ');
      Next;
    end;
    WriteLn(RecordCount);
  end;
  with FSDM, q do
  begin
    First;
    WriteLn(FieldByName('KEYNAME').AsString, ' ', Eof);
  end;
end.
)";

// CompareStr is case-sensitive, so 'a' follows 'B'. The Ansi routines use Turkish casing (i to İ,
// ı to I), while UpperCase maps only ASCII. PosEx from 7 in the six-character 'a,b,,c' gives 0.
// Val sets code to the first bad position, 3 in '12x', and reads '2.5' with a dot. A failed
// TryStrToInt leaves n at 77.
const char *const kTextRoutines = R"(var
  s: string;
  n, code: Integer;
  x: Double;
  ok: Boolean;
begin
  WriteLn(CompareText('abc', 'ABD') < 0, ' ', SameText('Masa', 'MASA'), ' ', CompareStr('a', 'B') > 0, ' ', CompareText('b', 'a'));
  WriteLn(AnsiUpperCase('istanbul ılık'), ' ', AnsiLowerCase('IĞDIR İZMİR'), ' ', UpperCase('istanbul'));
  WriteLn(AnsiCompareText('çay', 'Cami') > 0, ' ', AnsiCompareText('ılık', 'IŞIK') < 0, ' ', AnsiCompareText('İzmir', 'izmir'));
  s := 'a,b,,c';
  WriteLn(Pos(',', s), ' ', Pos(',', s, 3), ' ', PosEx(',', s, 5), ' ', PosEx(',', s, 7), ' ', PosEx('x', s));
  WriteLn(LeftStr('Adisyon', 3), '|', RightStr('Adisyon', 4), '|', MidStr('Adisyon', 2, 3), '|', LeftStr('ab', 5), '|',
          Concat('Ma', 'sa', ' ', IntToStr(7)));
  Val('123', n, code);
  Write(n, ' ', code, ' ');
  Val('12x', n, code);
  Write(code, ' ');
  Val('2.5', x, code);
  WriteLn(x:0:2, ' ', code);
  Str(42, s);
  Write(s, '|');
  Str(3.14159:0:2, s);
  Write(s, '|');
  Str(7:4, s);
  WriteLn(s, '|');
  WriteLn(StrToFloatDef('2,5', 0):0:1, ' ', StrToFloatDef('x', -1):0:1, ' ', StrToInt64('9000000000') * 2);
  ok := TryStrToInt('77', n);
  Write(ok, ' ', n, ' ');
  ok := TryStrToInt('7a', n);
  Write(ok, ' ', n, ' ');
  ok := TryStrToFloat('1,5', x);
  WriteLn(ok, ' ', x:0:1);
  WriteLn(BoolToStr(True), ' ', BoolToStr(False), ' ', BoolToStr(True, True), ' ', BoolToStr(1 > 2, True));
  WriteLn(FloatToStrF(1234.5678, ffFixed, 8, 2), ' ', FloatToStrF(1234.5678, ffNumber, 8, 1), ' ',
          FloatToStrF(1234.5678, ffGeneral, 6, 0), ' ', FloatToStrF(1234.5678, ffExponent, 4, 2));
  WriteLn(FormatCurr('#,##0.00', 1234.5), ' ', FormatCurr('0.0000', 0.00005), ' ', IfThen(n > 10, 'çok', 'az'), '|',
          IfThen(False, 'x'), '|');
end.
)";

// Floor and Ceil round toward −∞ and +∞, so −2.2 becomes −3 and −2.7 becomes −2.
// RoundTo(1234.5678, 2) rounds to hundreds, giving 1200. As a global, d starts at 0, so the first
// IfThen gives 10. Excluding 9, which is absent, changes nothing and leaves 3 and 5. An empty
// dynamic array counts as unassigned until SetLength.
const char *const kNumberRoutines = R"(type
  TDigits = set of 0..9;
var
  s: TDigits;
  d: Integer;
  obj: TObject;
  list: array of Integer;
begin
  WriteLn(Floor(2.7), ' ', Floor(-2.2), ' ', Ceil(2.2), ' ', Ceil(-2.7), ' ', Sign(-5), ' ', Sign(0), ' ', Sign(3.5));
  WriteLn(Tan(Pi / 4):0:4, ' ', Log10(1000):0:1, ' ', RoundTo(1234.5678, -2):0:2, ' ', RoundTo(1234.5678, 2):0:0, ' ',
          RoundTo(2.345, -2):0:2);
  WriteLn(IfThen(d = 0, 10, 20), ' ', IfThen(d > 0, 1.5, 2.5):0:1, ' ', IfThen(True, 7));
  s := [1, 3];
  Include(s, 5);
  Exclude(s, 1);
  Exclude(s, 9);
  for d := 0 to 9 do
    if d in s then
      Write(d);
  WriteLn;
  WriteLn(Assigned(obj), ' ', Assigned(FSDM), ' ', Assigned(list));
  SetLength(list, 2);
  WriteLn(Assigned(list), ' ', SizeOf(Integer), ' ', SizeOf(s), ' ', SizeOf(Double), ' ', SizeOf(Byte));
  Sleep(20);
  WriteLn('uyandı');
end.
)";

// Sixty days before 28 February 2024 is 30 December 2023. DaysBetween counts whole days in either
// order: from 28 February 22:15 to 31 March is just over 31 days. 1900 is a century year not
// divisible by 400, so it is no leap year.
const char *const kDateRoutines = R"(var
  d, t: TDateTime;
begin
  d := EncodeDateTime(2024, 2, 28, 22, 15, 30, 0);
  WriteLn(FormatDateTime('dd.mm.yyyy hh:nn:ss', d), ' ', YearOf(d), ' ', MonthOf(d), ' ', DayOf(d));
  WriteLn(DaysInAMonth(2024, 2), ' ', DaysInAMonth(2023, 2), ' ', DaysInAMonth(2024, 4), ' ', IsLeapYear(2024), ' ',
          IsLeapYear(1900), ' ', IsLeapYear(2000));
  WriteLn(DateToStr(IncDay(d)), ' ', DateToStr(IncDay(d, -60)), ' ', DaysBetween(d, EncodeDate(2024, 3, 31)), ' ',
          DaysBetween(EncodeDate(2024, 3, 31), d));
  t := StrToTime('18:45');
  WriteLn(TimeToStr(t), ' ', FormatDateTime('hh:nn', StrToDateTime('01.03.2024 07:05:09')), ' ',
          DateTimeToStr(StrToDateTime('01.03.2024 07:05:09')));
end.
)";

// Low and High of counts print as the ordinals 0 and 3. High(Char) is 65535, so Char is 16 bits
// here. SizeOf(counts) is four 4-byte Integers, 16. The case falls to else for Yellow.
const char *const kTypeNames = R"(program TypeNames;
type
  TColor = (Red, Green, Blue, Yellow);
  TDigit = 0..9;
  TLetter = 'a'..'z';
var
  c: TColor;
  counts: array[TColor] of Integer;
  seen: array[TDigit] of Boolean;
  letters: array[TLetter] of Integer;
  d: TDigit;
  ch: Char;
  b: Byte;

function Name(c: TColor): string;
begin
  case c of
    Red: Result := 'kırmızı';
    Green: Result := 'yeşil';
    Blue: Result := 'mavi';
  else
    Result := 'sarı';
  end;
end;

begin
  for c := Low(TColor) to High(TColor) do
    counts[c] := Ord(c) * 10;
  for c := Low(TColor) to High(TColor) do
    Write(Name(c), '=', counts[c], ' ');
  WriteLn;
  WriteLn(Ord(Succ(Red)), ' ', Ord(Pred(Yellow)), ' ', Name(Succ(Green)), ' ', Low(counts), ' ', High(counts));
  for d := Low(TDigit) to High(TDigit) do
    seen[d] := Odd(d);
  Write(Low(TDigit), '..', High(TDigit), ':');
  for d := Low(seen) to High(seen) do
    if seen[d] then
      Write(' ', d);
  WriteLn;
  for ch := 'a' to 'e' do
    letters[ch] := Ord(ch) - Ord('a');
  WriteLn(letters['c'], ' ', Low(TLetter), ' ', High(TLetter), ' ', Ord(Low(Char)), ' ', Ord(High(Char)));
  WriteLn(Low(Integer), ' ', High(Integer), ' ', Low(Byte), ' ', High(Byte), ' ', High(Word), ' ', Low(ShortInt));
  b := High(Byte);
  WriteLn(b, ' ', SizeOf(TColor), ' ', SizeOf(counts));
end.
)";

// Cases 2, 3 and 4 raise EDivByZero, ERangeError and EIntOverflow. Handlers are tried in order, so
// these reach the EIntError clause, which writes only the class name. Case 7 matches no branch and
// gives 'yok'. A Message changed before a bare raise travels outward, and an except's else takes
// classes no on clause matched.
const char *const kExceptionClasses = R"(function Classify(n: Integer): string;
var
  a: array[1..3] of Integer;
  k: Integer;
begin
  try
    case n of
      1: k := StrToInt('on iki');
      2: k := n div (n - 2);
      3: a[n + 1] := 0;
      4: k := High(Int64) + n;
      5: raise Exception.Create('özel');
      6: raise EConvertError.CreateFmt('%s: %d', ['kod', 42]);
    end;
    Result := 'yok';
  except
    on E: EConvertError do
      Result := 'dönüşüm ' + E.Message;
    on E: EIntError do
      Result := E.ClassName;
    on E: Exception do
      Result := E.ClassName + ': ' + E.Message;
  end;
end;

procedure Check(amount: Double);
begin
  if amount < 0 then
    raise ERangeError.CreateFmt('Tutar negatif: %.2f', [amount]);
end;

var
  i: Integer;
begin
  for i := 1 to 7 do
    WriteLn(i, ' ', Classify(i));
  try
    try
      Check(-5);
    except
      on E: ERangeError do
      begin
        E.Message := E.Message + ' (düzeltin)';
        raise;
      end;
    end;
  except
    on E: Exception do
      WriteLn(E.ClassName, ' ', E.Message);
  end;
  try
    Check(-1);
  except
    on E: EConvertError do
      WriteLn('hiç');
    else
      WriteLn('başka: ', ExceptionMessage);
  end;
end.
)";

// Assignments are checked at run time. 255+1 overflows Byte, 255×300 = 76500 overflows Word and
// 182² = 33124 overflows SmallInt, while −128 fits ShortInt. '5' fits a Char but '50' does not. A
// Variant holding 3.5 refuses an Integer, but 4.0 converts. Failed assignments leave b and w at 0,
// hence '4 0 0 5'.
const char *const kDeclaredTypes = R"(var
  b: Byte;
  w: Word;
  si: ShortInt;
  sm: SmallInt;
  ch: Char;
  i: Integer;
  d: Double;
  v: Variant;
  dy: array of Integer;

procedure Attempt(const what: string; n: Integer);
begin
  try
    case n of
      1: b := i + 1;
      2: w := i * 300;
      3: si := -i;
      4: sm := i * i;
      5: ch := IntToStr(i);
      6: i := v;
    end;
    WriteLn(what, ' tuttu');
  except
    on E: Exception do
      WriteLn(what, ' ', E.ClassName, ': ', E.Message);
  end;
end;

begin
  i := 255;
  Attempt('Byte', 1);
  Attempt('Word', 2);
  i := 128;
  Attempt('ShortInt', 3);
  i := 182;
  Attempt('SmallInt', 4);
  i := 5;
  Attempt('Char', 5);
  i := 50;
  Attempt('Char', 5);
  v := 7 / 2;
  Attempt('Integer', 6);
  v := 8 / 2;
  Attempt('Integer', 6);
  WriteLn(i, ' ', b, ' ', w, ' ', ch);
  d := 7;
  WriteLn(d / 2:0:1, ' ', 7 div 2);
  SetLength(dy, 3);
  dy[2] := 9;
  dy := nil;
  WriteLn(Length(dy), ' ', dy = nil);
  SetLength(dy, 1);
  WriteLn(Length(dy), ' ', dy[0], ' ', dy = nil);
end.
)";

// A statement of 600 lines building an SQL text with "+".
QString longStatement()
{
    // 'SELECT ' is 7 characters, 600 copies of 'A, ' make 1800, and 'B FROM T' is 8: 1815 in all.
    // The last eight characters start at 1808.
    return QStringLiteral("var sql: string;\nbegin\n  sql := 'SELECT ' +\n") + QStringLiteral("    'A, ' +\n").repeated(600)
           + QStringLiteral("    'B FROM T';\n  WriteLn(Length(sql));\n  WriteLn(Copy(sql, 1, 12));\n"
                            "  WriteLn(Copy(sql, Length(sql) - 7, 8));\nend.\n");
}

} // namespace

// Runs Pascal programs through RunScript and compares their console output, or the refusal raised
// before they run, with texts worked out by hand.
class TestPascalPrograms : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs one program with every line it must write, in order.
    void programWritesWhatPascalWrites_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("output");

        // Collatz(27) takes 111 steps; the final 0 is c after Countdown.
        QTest::newRow("nested routines, forward, Exit(value), the function's name and Result")
            << kNesting << QStringList{"55", "TRUE TRUE FALSE", "8 111", "3 2 1 start", "0"};
        QTest::newRow("a static array sorted through var parameters; a typed constant stays")
            << kSorting << QStringList{"  1  3  7  7 19 42 56 88", " 42  7 19  3 88  7  1 56"};
        QTest::newRow("open array parameters count from 0")
            << kOpenArrays << QStringList{"1 2 3 5 7 9 27", "60 1..6"};
        QTest::newRow("records in a dynamic array; a record copied is its own")
            << kRecords
            << QStringList{"Çay x4 = 30,00", "Kahve x2 = 64,00", "Su x3 = 15,00", "Toplam: 109,00 (3 kalem, ilki 4)"};
        QTest::newRow("two-dimensional arrays") << kMatrix << QStringList{"  20  40", "  26  52"};
        QTest::newRow("sieve of Eratosthenes") << kSieve << QStringList{"15: 2,3,5,7,11,13,17,19,23,29,31,37,41,43,47"};
        QTest::newRow("sets, enumerations and their type declarations")
            << kSets << QStringList{"7 harf, 3 rakam, 5 diğer", "TRUE TRUE FALSE", " 2 5 6", "FALSE TRUE"};
        // For x1 the finally line precedes the except line, and the English message comes from
        // StrToInt.
        QTest::newRow("exceptions: on E: Exception, ExceptionMessage, raise again, finally")
            << kExceptions
            << QStringList{"3 hata (Sıfıra bölme: 1)", "sayı 12", "bitti: 12", "bitti: x1",
                           "geçersiz: 'x1' is not a valid integer value", "iç, dış: Sıfıra bölme: 5"};
        // Every decimal in these rows uses a comma, whether from :0:n or from a conversion.
        QTest::newRow("number routines")
            << kNumbers
            << QStringList{"7 2,5 144 1,4142", "3 -3 9 -0,25 -1,0", "1,000 -1,000 3,141593 0,0 2,71828",
                           "1024 3,0 11 -3 1,5", "TRUE FALSE 42 a z", "TRUE TRUE"};
        // rfReplaceAll drops every dot, while rfIgnoreCase alone replaces only the first match,
        // 'Kola'.
        QTest::newRow("text routines")
            << kTexts
            << QStringList{"syon: No|SYON: NO|Çay bardak|yon|7", "oN :noys", "[iki][iki  ][  iki]", "==========",
                           "1234567 su kola", "'Ali''nin' X BEEF A97", "-15 42 -1 12,5 6,5",
                           "Masa  |  Kasa|   7|1234,50|12,3%", "1.234.567,50 TL 9.876,50"};
        QTest::newRow("date routines")
            << kDates
            << QStringList{"2024 1 31 18:30:15", "31.01.2024 4", "29.02.2024 30.11.2023 28.02.2023",
                           "31.01.2024 18:30:15 31 Ocak 2024 Çarşamba", "01.03.2024 29", "TRUE TRUE"};
        QTest::newRow("Write and WriteLn with widths")
            << kWidths
            << QStringList{"   Çorba  2   45,00    90,00", "   Pilav  1   60,50    60,50", "   Ayran  4   15,25    61,00",
                           "  Toplam              211,50"};
        QTest::newRow("recursion and texts built by appending")
            << kRecursion << QStringList{"7: AC AB CB AC BA BC AC", "asak TRUE FALSE"};
        // The last two lines rely on the two CONFIG rows the test method inserts and opens,
        // ordered by KEYNAME.
        QTest::newRow("with over records, nested, with a, b, and over the data module's objects")
            << kWith
            << QStringList{"Ayşe İzmir 35000 12,50", "Boş1:1,0:0 Ayşe:14,5:35000 Boş3:3,0:0 ", "A=1 B=2 2", "A FALSE"};
        // BoolToStr without its second argument writes -1 and 0, and FormatCurr rounds 0.00005 up
        // to 0,0001.
        QTest::newRow("text routines of SysUtils and StrUtils, the Ansi ones in Turkish")
            << kTextRoutines
            << QStringList{"TRUE TRUE TRUE 1",
                           "İSTANBUL ILIK ığdır izmir ISTANBUL",
                           "TRUE TRUE 0",
                           "2 4 5 0 0",
                           "Adi|syon|dis|ab|Masa 7",
                           "123 0 3 2,50 0",
                           "42|3,14|   7|",
                           "2,5 -1,0 18000000000",
                           "TRUE 77 FALSE 77 TRUE 1,5",
                           "-1 0 True False",
                           "1234,57 1.234,6 1234,57 1,235E+03",
                           "1.234,50 0,0001 çok||"};
        QTest::newRow("number routines of Math, sets, Assigned, SizeOf and Sleep")
            << kNumberRoutines
            << QStringList{"2 -3 3 -2 -1 0 1", "1,0000 3,0 1234,57 1200 2,35", "10 2,5 7", "35", "FALSE TRUE FALSE",
                           "TRUE 4 2 8 1", "uyandı"};
        QTest::newRow("date routines of DateUtils")
            << kDateRoutines
            << QStringList{"28.02.2024 22:15:30 2024 2 28", "29 28 30 TRUE FALSE TRUE", "29.02.2024 30.12.2023 31 31",
                           "18:45:00 07:05 01.03.2024 07:05:09"};
        QTest::newRow("type names: Low and High, arrays indexed by types, Ord, Succ, Pred and case over enumerations")
            << kTypeNames
            << QStringList{"kırmızı=0 yeşil=10 mavi=20 sarı=30 ", "1 2 mavi 0 3", "0..9: 1 3 5 7 9", "2 a z 0 65535",
                           "-2147483648 2147483647 0 255 65535 -128", "255 1 16"};
        QTest::newRow("exception classes: the engine's, Create, CreateFmt, E.Message changed and raised again")
            << kExceptionClasses
            << QStringList{"1 dönüşüm 'on iki' is not a valid integer value",
                           "2 EDivByZero",
                           "3 ERangeError",
                           "4 EIntOverflow",
                           "5 Exception: özel",
                           "6 dönüşüm kod: 42",
                           "7 yok",
                           "ERangeError Tutar negatif: -5,00 (düzeltin)",
                           "başka: Tutar negatif: -1,00"};
        // The order of the calls matters: the rows leave i at 4 and ch at '5', written in "4 0 0
        // 5".
        QTest::newRow("declared types hold when the script runs")
            << kDeclaredTypes
            << QStringList{"Byte ERangeError: Range check error",
                           "Word ERangeError: Range check error",
                           "ShortInt tuttu",
                           "SmallInt ERangeError: Range check error",
                           "Char tuttu",
                           "Char EConvertError: Incompatible types: 'Char' and 'String'",
                           "Integer EConvertError: Incompatible types: 'Integer' and 'Double'",
                           "Integer tuttu",
                           "4 0 0 5",
                           "3,5 3",
                           "0 TRUE",
                           "1 0 FALSE"};
        // One expression spread over 600 source lines must run and give the whole text.
        QTest::newRow("a statement of 600 lines") << longStatement() << QStringList{"1815", "SELECT A, A,", "B FROM T"};
    }
    // For each row: a module, two CONFIG rows, the query opened over them, then the program with
    // its console captured.
    void programWritesWhatPascalWrites()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, output);
        coretest::FileModule module;
        // the data module's shared query holds two settings (the programs with objects read them)
        module.db().ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES "
                                           "('PASCAL', 'S', 'A', '1'), ('PASCAL', 'S', 'B', '2')"));
        // ORDER BY puts A before B, which "A=1 B=2 2" and "A FALSE" rely on.
        QVERIFY(RunSQL(QStringLiteral("SELECT KEYNAME, VALUESTR FROM CONFIG WHERE PROGNAME = 'PASCAL' ORDER BY KEYNAME")));
        // Created after setup, so only the program's own output is recorded.
        Console console;
        RunScript(program);
        QCOMPARE(console.lines, output);
    }

    // What Pascal refuses when it compiles is refused before the program runs, where it stands.
    void refusedAsPascalRefuses_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("error");
        const QString start = QStringLiteral("begin\n  WriteLn('başladı');\n");
        // / gives Extended even for two Integers. Column 10 is the '/' in '  i := 7 / 2;',
        // counting columns from 1.
        QTest::newRow("an Integer given a real") << "var i: Integer;\n" + start + "  i := 7 / 2;\nend."
                                                << "Incompatible types: 'Integer' and 'Extended' (line 4, column 10)";
        QTest::newRow("an Integer parameter given a real")
            << "procedure P(n: Integer);\nbegin\nend;\n" + start + "  P(2.5);\nend."
            << "Incompatible types: 'Integer' and 'Extended' (line 6, column 5)";
        // The constant 300 is refused before running, at column 8 where it starts, unlike the
        // run-time ERangeError in the declared-types row.
        QTest::newRow("a Byte given 300") << "var b: Byte;\n" + start + "  b := 300;\nend."
                                         << "Constant expression violates subrange bounds (line 4, column 8)";
        QTest::newRow("a Char given two characters") << "var c: Char;\n" + start + "  c := 'ab';\nend."
                                                    << "Incompatible types: 'Char' and 'string' (line 4, column 8)";
        QTest::newRow("a string given a number") << "var s: string;\n" + start + "  s := 5;\nend."
                                                << "Incompatible types: 'string' and 'Integer' (line 4, column 8)";
        QTest::newRow("a Boolean given a number") << "var f: Boolean;\n" + start + "  f := 1;\nend."
                                                 << "Incompatible types: 'Boolean' and 'Integer' (line 4, column 8)";
        // Column 11 is TColor inside WriteLn's parentheses.
        QTest::newRow("a type where a value goes") << "type TColor = (Red, Green);\n" + start + "  WriteLn(TColor);\nend."
                                                  << "'TColor' is a type (line 4, column 11)";
    }
    // If RunScript returns normally, raised stays empty and the comparison fails.
    void refusedAsPascalRefuses()
    {
        QFETCH(QString, program);
        QFETCH(QString, error);
        coretest::FileModule module;
        Console console;
        QString raised;
        try {
            RunScript(program);
        } catch (const nvx::Refusal &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        // An empty list shows WriteLn('başladı') never ran.
        QVERIFY(console.lines.isEmpty());
    }
};

NUVREX_TEST(TestPascalPrograms)
#include "tst_pascalprograms.moc"
