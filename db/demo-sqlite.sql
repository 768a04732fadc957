-- Demo data for a fresh file-engine database: run after schema-sqlite.sql (scripts/make-demo.sh).
-- One hall with twelve tables, two waiters, food and drinks with their preparation places, one
-- product priced in US dollars, a customer with a card, and printer settings that send order
-- tickets and bills to the text viewer, so the demo works without a printer.
--
-- Touch login: hall 01, waiter 1 (AHMET) with the password 1234, or waiter 2 (MEHMET) without one.
-- The business date (PTARIH), the framework user and the counters are made by the program itself.
-- Dates are day serials (days since 1899-12-30); julianday of that day is 2415018.5.

-- The hall, shown as a tab.
INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01', 'SALON', 1);

-- Twelve tables of four seats; two-digit numbers keep them in order on the table grid.
INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES
    ('01', '01', 4, 0), ('01', '02', 4, 0), ('01', '03', 4, 0), ('01', '04', 4, 0),
    ('01', '05', 4, 0), ('01', '06', 4, 0), ('01', '07', 4, 0), ('01', '08', 4, 0),
    ('01', '09', 4, 0), ('01', '10', 4, 0), ('01', '11', 6, 0), ('01', '12', 6, 0);

-- Waiters. AHMET's password is 1234 (PBKDF2-SHA256, 20000 rounds, random salt); MEHMET has none.
INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES
    ('1', 'AHMET', 'pbkdf2-sha256$20000$T4TwPrLyVaJUuA8DyPCdfg==$rMqaQr16SGpfuWhen7W/qY9a/LN7KoRIRCdyQ2pVFtg='),
    ('2', 'MEHMET', '');

-- Product groups and revenue groups.
INSERT INTO URUNGRUP (KODU, ADI) VALUES ('01', 'YİYECEKLER'), ('02', 'İÇECEKLER');
INSERT INTO GELIRGRUP (KODU, ADI) VALUES ('YIY', 'YİYECEK'), ('ICE', 'İÇECEK');

-- Products: food is prepared in the kitchen (place 1), drinks at the bar (place 3).
INSERT INTO URUN (KODU, ADI, FIYAT, GRUP, HYERI, TURU, DOVIZ, MALIYET, HLISTE, GGRUP) VALUES
    ('101', 'ADANA KEBAP',       260, '01', 1, '1', 'TL', 110, 1, 'YIY'),
    ('102', 'URFA KEBAP',        260, '01', 1, '1', 'TL', 110, 0, 'YIY'),
    ('103', 'İSKENDER KEBAP',    320, '01', 1, '1', 'TL', 140, 1, 'YIY'),
    ('104', 'LAHMACUN',           90, '01', 1, '1', 'TL',  35, 0, 'YIY'),
    ('105', 'MERCİMEK ÇORBASI',   80, '01', 1, '1', 'TL',  25, 0, 'YIY'),
    ('106', 'ÇOBAN SALATA',       70, '01', 1, '1', 'TL',  20, 0, 'YIY'),
    ('107', 'KÜNEFE',            140, '01', 1, '1', 'TL',  50, 0, 'YIY'),
    ('201', 'AYRAN',              30, '02', 3, '2', 'TL',  10, 1, 'ICE'),
    ('202', 'ÇAY',                15, '02', 3, '2', 'TL',   3, 1, 'ICE'),
    ('203', 'TÜRK KAHVESİ',       50, '02', 3, '2', 'TL',  12, 0, 'ICE'),
    ('204', 'KOLA',               45, '02', 3, '2', 'TL',  18, 0, 'ICE'),
    ('205', 'İTHAL VİSKİ',         6, '02', 3, '2', 'USD',  2, 0, 'ICE');

-- Currencies and the dollar rate of the day the database is made, which is the business date
-- the program records at its first start. Prices use rate type KUR4.
INSERT INTO DOVIZ (KODU, ADI) VALUES ('TL', 'TURK LIRASI'), ('USD', 'ABD DOLARI');
INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES
    (julianday(date('now', 'localtime')) - 2415018.5, 'USD', 41.50, 41.70, 41.90, 42.00);

-- A customer with an account card.
INSERT INTO MUSTERI (KODU, UNVAN, KARTNO) VALUES ('M001', 'DEMO GIDA LTD. ŞTİ.', '1001');

-- Settings: order tickets on; kitchen and bar printers for places 1 and 3 and the bill printer of
-- hall 01; tickets and bills shown in the text viewer instead of the raw printer.
INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES
    ('NUVREX', 'Siparis', 'Siparis Cıktıları Verilsin', '1'),
    ('NUVREX', 'Yazici', 'Siparis ve Adisyon Direk Dos Ciktisi Ver', '0'),
    ('NUVREX', 'Yazici Ayarlari', '01 Nolu Departman 1.GrupYazicisi', 'MUTFAK'),
    ('NUVREX', 'Yazici Ayarlari', '01 Nolu Departman 3.GrupYazicisi', 'BAR'),
    ('NUVREX', 'Yazici Ayarlari', '01 Nolu Departman Adisyon Yazıcısı', 'KASA');
