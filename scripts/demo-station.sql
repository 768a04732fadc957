-- The demo station's own settings, run after db/demo-sqlite.sql by scripts/make-demo.sh.
-- Today's business date, so the first start sets none and shows no date message; and the touch
-- layout of a 1024 x 768 screen: window size ("Ekran"), fonts ("Görünüm") and the rows and
-- columns of the table, group and product grids ("Masa", "Menu"), read by the main form when it
-- is shown.
INSERT INTO PTARIH (TARIH) VALUES (julianday(date('now', 'localtime')) - 2415018.5);

INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES
    ('NUVREX', 'Ekran', 'Ekran Genişliği', '1024'),
    ('NUVREX', 'Ekran', 'Ekran Yüksekliği', '768'),
    ('NUVREX', 'Görünüm', 'Font Büyüklüğü', '14'),
    ('NUVREX', 'Görünüm', 'Adisyon Font Büyüklüğü', '14'),
    ('NUVREX', 'Masa', 'Masa Kolon Sayısı', '4'),
    ('NUVREX', 'Masa', 'Masa Satir Sayısı', '3'),
    ('NUVREX', 'Menu', 'Menu Grup Kolon Sayısi', '2'),
    ('NUVREX', 'Menu', 'Menu Grup Satir Sayısı', '3'),
    ('NUVREX', 'Menu', 'Menu Kolon Sayısı', '3'),
    ('NUVREX', 'Menu', 'Menu Satir Sayısı', '4');
