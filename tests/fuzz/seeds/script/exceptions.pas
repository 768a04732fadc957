function Divide(a, b: Integer): Integer;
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
