type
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
