-- The manager's side of the demo station, run after scripts/demo-station.sql by scripts/make-demo.sh:
-- the framework's users and groups with their rights, the menus "Yönetim" and "Raporlar" of the
-- settings list ("Çalışma Paremetreleri"), customers with their account lines, five sales closed on
-- the business date, and a few rows for the contacts, messages, manual and caption forms.
--
-- Framework login ("Yönetim" / "Kullanıcı Girişi"): MUDUR with the password 1234 (level 7,
-- group YONETIM), or AYSE without one (level 2, group KASA). The login upper-cases what is typed
-- the Turkish way (i gives İ), so the codes people type hold no I.
-- Dates are day serials (days since 1899-12-30); the business date is today, as demo-station.sql
-- sets it, and times of day are fractions of a day.

-- Users and groups. A group is a row with YGRUBU set; a user's level is its group's.
-- MUDUR's password is 1234 (PBKDF2-SHA256, 20000 rounds, random salt).
INSERT INTO [USER] (KODU, ADI, GOREVI, DEPT, SIFRESI, YETKISI, DIL, GRUBU, YGRUBU, SUBEID, ONBURO, STOK,
                    SANTRAL, POS, MUHASEBE, KVT, PERSONEL, RAPORLAR, SATINALMA, DUNKAR, SORVANTE) VALUES
    ('YONETIM', 'YÖNETİM', 'GRUP', 'YÖNETİM', NULL, 7, NULL, NULL, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('KASA', 'KASA', 'GRUP', 'SERVİS', NULL, 2, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0),
    ('MUDUR', 'DEMO MÜDÜR', 'MÜDÜR', 'YÖNETİM',
     'pbkdf2-sha256$20000$esqWaGQGTub+dOLFu9O1Hw==$chsWUigVcwc+cHY1LAGV1dlU0mv8PdiCXV4Z7nEtf6E=',
     7, 'TURKISH', 'YONETIM', 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('AYSE', 'AYŞE KAYA', 'KASİYER', 'SERVİS', NULL, 2, 'TURKISH', 'KASA', 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0);

-- Rights of the two groups on the administration forms (by caption; " Menu" rows hold the rights of
-- the form's menu items). They apply while "Yetkilendirme" / "Güvenlik Sistemi Devrede" is 1.
INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR) VALUES
    ('YONETIM', 'Kullanici Tanimlari', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('YONETIM', 'Kullanici Tanimlari Menu', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('YONETIM', 'Grup Tanımları', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('YONETIM', 'Grup Tanımları Menu', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('YONETIM', 'Konfigürasyon Tablosu', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('YONETIM', 'Konfigürasyon Tablosu Menu', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('YONETIM', 'Log Listesi', 1, 0, 0, 0, 1, 0, 1, 1, 1),
    ('YONETIM', 'Log Listesi Menu', 1, 1, 1, 1, 1, 1, 1, 1, 1),
    ('KASA', 'Konfigürasyon Tablosu', 1, 0, 0, 0, 1, 0, 1, 0, 0),
    ('KASA', 'Konfigürasyon Tablosu Menu', 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ('KASA', 'Log Listesi', 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- The forms the menus open by name: CLASSNAME is the registered form class.
INSERT INTO FORMLAR (FORMADI, CAPTION, CLASSNAME) VALUES
    ('KullaniciGirisi', 'Kullanıcı Girişi', 'TFLogin'),
    ('Kullanicilar', 'Kullanıcılar', 'TFUser'),
    ('Gruplar', 'Gruplar', 'TFUserGrup'),
    ('YetkiTanimlama', 'Yetki Tanımlama', 'TFYetkiTDev'),
    ('YetkiListesi', 'Yetki Tanımlama (Çoklu Seçim)', 'TFYetkiT'),
    ('LogListesi', 'Log Listesi', 'TFLog'),
    ('Ayarlar', 'Konfigürasyon Tablosu', 'TFConfig'),
    ('DilCeviri', 'Dil Çeviri Tablosu', 'TFDilCeviri'),
    ('Kilavuz', 'Kullanım Kılavuzu', 'TFManual'),
    ('Rehber', 'Telefon Rehberi', 'TFRehber'),
    ('Mesajlar', 'Mesajlar', 'TFMesaj'),
    ('SmsGonder', 'SMS Gönder', 'TFSendSMS'),
    ('FormListesi', 'Form Listesi', 'TFFormList'),
    ('RaporKatalogu', 'Rapor Kataloğu', 'TFRaporSec');

-- The menus of the settings list (form FConfig), as the menu designer stores them (a top-level
-- item has no parent and kind 1). KOMUT is the script run by a click: FCSR opens a form by its
-- FORMLAR name, RaporHazirla runs a query report of Rpr\.
INSERT INTO TDMENU (MENUID, FORMADI, CAPTION, USTMENU, TUR, KOMUT) VALUES
    (1, 'FConfig', 'Yönetim', NULL, '1', ''),
    (2, 'FConfig', 'Kullanıcı Girişi', 1, '0', 'FCSR(''KullaniciGirisi'', 0)'),
    (3, 'FConfig', 'Kullanıcılar', 1, '0', 'FCSR(''Kullanicilar'', 0)'),
    (4, 'FConfig', 'Gruplar', 1, '0', 'FCSR(''Gruplar'', 0)'),
    (5, 'FConfig', 'Yetki Tanımlama', 1, '0', 'FCSR(''YetkiTanimlama'', 0)'),
    (6, 'FConfig', 'Yetki Tanımlama (Çoklu Seçim)', 1, '0', 'FCSR(''YetkiListesi'', 0)'),
    (7, 'FConfig', 'Log Listesi', 1, '0', 'FCSR(''LogListesi'', 0)'),
    (8, 'FConfig', 'Konfigürasyon Tablosu', 1, '0', 'FCSR(''Ayarlar'', 0)'),
    (9, 'FConfig', 'Dil Çeviri Tablosu', 1, '0', 'FCSR(''DilCeviri'', 0)'),
    (10, 'FConfig', 'Kullanım Kılavuzu', 1, '0', 'FCSR(''Kilavuz'', 0)'),
    (11, 'FConfig', 'Telefon Rehberi', 1, '0', 'FCSR(''Rehber'', 0)'),
    (12, 'FConfig', 'Mesajlar', 1, '0', 'FCSR(''Mesajlar'', 0)'),
    (13, 'FConfig', 'SMS Gönder', 1, '0', 'FCSR(''SmsGonder'', 0)'),
    (14, 'FConfig', 'Form Listesi', 1, '0', 'FCSR(''FormListesi'', 0)'),
    (20, 'FConfig', 'Raporlar', NULL, '1', ''),
    (21, 'FConfig', 'Günlük Satış (Masa ve Garson)', 20, '0', 'RaporHazirla(''TPXRap.RPR'')'),
    (22, 'FConfig', 'Garson Toplamları', 20, '0', 'RaporHazirla(''TPGarson.RPR'')'),
    (23, 'FConfig', 'Tahsilat Türleri', 20, '0', 'RaporHazirla(''TPXTahs.RPR'')'),
    (24, 'FConfig', 'Ürün Satışları', 20, '0', 'RaporHazirla(''TPXUrunSat.RPR'')'),
    (25, 'FConfig', 'Departman Satışları', 20, '0', 'RaporHazirla(''TPXDept.RPR'')'),
    (26, 'FConfig', 'Müşteri Cari Hesapları', 20, '0', 'RaporHazirla(''TPCariBA.RPR'')'),
    (27, 'FConfig', 'Rapor Kataloğu', 20, '0', 'FCSR(''RaporKatalogu'', 0)');

-- Customers with an account card (M001 is in demo-sqlite.sql), their accounts and account lines:
-- bills put on account (BORC) and payments received (ALACAK).
INSERT INTO MUSTERI (KODU, UNVAN, KARTNO) VALUES
    ('M002', 'YILDIZ TURİZM A.Ş.', '1002'),
    ('M003', 'ATLAS İNŞAAT LTD.', '1003');

INSERT INTO CARI (KODU, ADI, AKTIF, UNVANI, ADRES1, ADRES2, EMAIL, GSM, TEL1, GRUBU, STATUSU) VALUES
    ('M001', 'DEMO GIDA', 1, 'DEMO GIDA LTD. ŞTİ.', 'Atatürk Cad. No: 12', 'Kadıköy / İSTANBUL',
     'muhasebe@demogida.com.tr', '0532 111 22 33', '0216 333 44 55', 'MÜŞTERİ', 'AKTİF'),
    ('M002', 'YILDIZ TURİZM', 1, 'YILDIZ TURİZM A.Ş.', 'Sahil Yolu No: 4', 'Bodrum / MUĞLA',
     'info@yildizturizm.com.tr', '0533 222 33 44', '0252 444 55 66', 'MÜŞTERİ', 'AKTİF'),
    ('M003', 'ATLAS İNŞAAT', 1, 'ATLAS İNŞAAT LTD.', 'Sanayi Sitesi 3. Blok', 'Çankaya / ANKARA',
     'satinalma@atlasinsaat.com.tr', '0535 333 44 55', '0312 555 66 77', 'MÜŞTERİ', 'AKTİF');

INSERT INTO MUSTISL (KODU, TARIH, ACOUNTER, DEPT, ENO, BORC, ALACAK) VALUES
    ('M001', julianday(date('now', 'localtime')) - 2415018.5 - 9, NULL, '01', NULL, 1250, 0),
    ('M001', julianday(date('now', 'localtime')) - 2415018.5 - 4, NULL, '01', NULL, 0, 1000),
    ('M002', julianday(date('now', 'localtime')) - 2415018.5 - 6, NULL, '01', NULL, 2400, 0),
    ('M002', julianday(date('now', 'localtime')) - 2415018.5 - 2, NULL, '01', NULL, 0, 2400),
    ('M003', julianday(date('now', 'localtime')) - 2415018.5 - 1, NULL, '01', NULL, 850, 0);

-- Five bills closed on the business date (MASANO "Z" + table): cash, card, account (DEMO GIDA),
-- cash and card, meal ticket. Their lines were sent (SIP) and printed (YAZ). The tables are free.
-- Lines keep no amount (TUTAR), as the point of sale stores them: quantity times unit price is it.
INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, TARIH, ASAATI, KSAATI, GARSONKODU, YETKILIKODU, TUR,
                     MUSTERIKODU, MUSTERIADI, KISI, STOPLAM, TOPLAM, YTOPLAM, ITOPLAM, ONAKIT, OKK, OTICKET,
                     OACIK, FISLI, YAZCOUNT) VALUES
    (1, '01', 'Z03', julianday(date('now', 'localtime')) - 2415018.5, 12.0 / 24, 12.75 / 24, '1', '1', 'SATIS',
     'T9999', NULL, 2, 580, 580, 520, 60, 580, 0, 0, 0, 1, 1),
    (2, '01', 'Z05', julianday(date('now', 'localtime')) - 2415018.5, 12.5 / 24, 13.5 / 24, '2', '2', 'SATIS',
     'T9999', NULL, 4, 630, 630, 570, 60, 0, 630, 0, 0, 1, 1),
    (3, '01', 'Z07', julianday(date('now', 'localtime')) - 2415018.5, 13.0 / 24, 14.0 / 24, '1', '1', 'SATIS',
     'M001', 'DEMO GIDA LTD. ŞTİ.', 2, 660, 660, 560, 100, 0, 0, 0, 660, 1, 1),
    (4, '01', 'Z11', julianday(date('now', 'localtime')) - 2415018.5, 13.25 / 24, 14.5 / 24, '2', '2', 'SATIS',
     'T9999', NULL, 6, 1510, 1510, 1330, 180, 1000, 510, 0, 0, 1, 1),
    (5, '01', 'Z02', julianday(date('now', 'localtime')) - 2415018.5, 14.0 / 24, 14.5 / 24, '1', '1', 'SATIS',
     'T9999', NULL, 1, 365, 365, 320, 45, 0, 0, 365, 0, 1, 1);

INSERT INTO ADSSATIR (FISCOUNTER, URUNKODU, ADET, BIRIMFIYAT, SIP, YAZ, GARSONKODU, GGRUP) VALUES
    (1, '101', 2, 260, 1, 1, '1', 'YIY'),
    (1, '201', 2, 30, 1, 1, '1', 'ICE'),
    (2, '103', 1, 320, 1, 1, '2', 'YIY'),
    (2, '104', 2, 90, 1, 1, '2', 'YIY'),
    (2, '106', 1, 70, 1, 1, '2', 'YIY'),
    (2, '202', 4, 15, 1, 1, '2', 'ICE'),
    (3, '105', 2, 80, 1, 1, '1', 'YIY'),
    (3, '102', 1, 260, 1, 1, '1', 'YIY'),
    (3, '107', 1, 140, 1, 1, '1', 'YIY'),
    (3, '203', 2, 50, 1, 1, '1', 'ICE'),
    (4, '101', 3, 260, 1, 1, '2', 'YIY'),
    (4, '104', 3, 90, 1, 1, '2', 'YIY'),
    (4, '107', 2, 140, 1, 1, '2', 'YIY'),
    (4, '201', 6, 30, 1, 1, '2', 'ICE'),
    (5, '103', 1, 320, 1, 1, '1', 'YIY'),
    (5, '204', 1, 45, 1, 1, '1', 'ICE');

-- The bill on account is a line of its customer, and the next bill is number 6.
INSERT INTO MUSTISL (KODU, TARIH, ACOUNTER, DEPT, BORC, ALACAK) VALUES
    ('M001', julianday(date('now', 'localtime')) - 2415018.5, 3, '01', 660, 0);
INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('ADISYON', 6);

-- Contacts (the customers' accounts can be added with "F3 Cari Kartları Ekle").
INSERT INTO REHBER (ADISOYADI, FIRMA, GOREVI, GRUBU, CINSIYETI, YAZISMA, CEPTEL, ISTEL, EMAIL, ISADRES) VALUES
    ('ZEYNEP AKSOY', 'AKSOY ET ÜRÜNLERİ', 'SATIŞ MÜDÜRÜ', 'YONETICI', 'Bayan', 'IS', '0532 444 55 66',
     '0216 777 88 99', 'zeynep@aksoyet.com.tr', 'Hal Yolu No: 8 Ümraniye'),
    ('MURAT DEMİR', 'DEMİR İÇECEK DAĞITIM', 'BÖLGE SORUMLUSU', 'VIP', 'Bay', 'EMAIL', '0533 555 66 77',
     '0216 888 99 00', 'murat@demiricecek.com.tr', 'Depo Sok. No: 2 Pendik');

-- Internal messages: one unread for the administrator, one already read.
INSERT INTO MESAJ (TARIH, OKUNDU, MESAJ, GONDEREN, ALAN) VALUES
    (julianday(date('now', 'localtime')) - 2415018.5 + 15.0 / 24, 0,
     'Öğle servisi kapandı; kasa raporu Raporlar menüsünde.', 'AYSE', 'MUDUR'),
    (julianday(date('now', 'localtime')) - 2415018.5 - 1 + 18.0 / 24, 1,
     'Yarın için 20 kişilik rezervasyon: ATLAS İNŞAAT.', 'AYSE', 'MUDUR');

-- Manual pages.
INSERT INTO MANUAL (KONUNO, KONU, SAYFANO, METIN) VALUES
    ('1', 'Yönetim menüsü', 1,
     'Çalışma Paremetreleri listesinin Yönetim menüsü kullanıcıları, grupları, yetkileri, log kayıtlarını, ' ||
     'çeviri tablosunu, kılavuzu, rehberi, mesajları ve form listesini açar. Kullanıcı formu için önce ' ||
     'Kullanıcı Girişi ile MUDUR (şifre 1234) olarak giriş yapın.'),
    ('2', 'Raporlar menüsü', 2,
     'Raporlar menüsü iş gününün satış, garson, tahsilat, ürün ve departman raporlarını ve müşteri cari ' ||
     'hesaplarını sorgu formunda açar; Raporla düğmesi raporu ekranda gösterir. Rapor Kataloğu tasarlanmış ' ||
     'raporları listeler ve Ekran düğmesiyle önizler.'),
    ('3', 'Yazıcılar', 3,
     'Yemekler 1. hazırlama yerinde (MUTFAK), içecekler 3. hazırlama yerinde (BAR) hazırlanır; adisyon KASA ' ||
     'yazıcısına gider. Sistem / Yazıcı Tanımları bunları salon salon gösterir.');

-- Caption translations of the main menu (English, German, Russian).
INSERT INTO LANGCAPT (FORMNAME, COMPNAME, CAPTION, LANG1, LANG2, LANG3) VALUES
    ('FMain', 'Sistem1', 'Sistem', 'System', 'System', 'Система'),
    ('FMain', 'almaParemetreleri1', 'Çalışma Paremetreleri', 'Settings', 'Einstellungen', 'Параметры'),
    ('FMain', 'YazcTanmlar1', 'Yazıcı Tanımları', 'Printers', 'Drucker', 'Принтеры'),
    ('FMain', 'RaporTasarm1', 'Rapor Tasarım', 'Report Design', 'Berichtsentwurf', 'Дизайн отчетов'),
    ('FMain', 'Raporlar1', 'Kapat', 'Close', 'Schließen', 'Закрыть');
