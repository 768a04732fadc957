-- File-engine schema (SQLite). The build runs it into the template database DB/DevIrovo.MDB.
--
-- Storage rules of the file engine:
--   dates and times   declared DATETIME, stored as REAL day serials counted from 1899-12-30, the
--                     fraction is the time of day (the dataset types its fields by the declared type)
--   flags             declared BIT, stored 0/1, DEFAULT 0
--   text              TEXT COLLATE NOCASE (widths live in the SQL Server script)
--   identities        INTEGER PRIMARY KEY AUTOINCREMENT
--   amounts           REAL
-- Keys handed out by the program (bill numbers, branch ids) are declared INT, not INTEGER:
-- "INTEGER PRIMARY KEY" would make the column SQLite's row id, which the driver reports as
-- generated, and the dataset would then never draw the number from the counters.

------------------------------------------------------------------------------------------------
-- Framework
------------------------------------------------------------------------------------------------

-- Settings: one text value per program code, section and key; station settings carry the
-- computer name and "-" in front of the section.
CREATE TABLE CONFIG (
    CONFIGID   INTEGER PRIMARY KEY AUTOINCREMENT,
    PROGNAME   TEXT COLLATE NOCASE,
    SECTIONSTR TEXT COLLATE NOCASE,
    KEYNAME    TEXT COLLATE NOCASE,
    VALUESTR   TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX IX_CONFIG_KEY ON CONFIG (PROGNAME, SECTIONSTR, KEYNAME);

-- Users and rights groups of the framework login; a group is a row with YGRUBU set.
-- SIFRESI holds a salted hash, never the password itself.
CREATE TABLE [USER] (
    KODU        TEXT COLLATE NOCASE,
    ADI         TEXT COLLATE NOCASE,
    GOREVI      TEXT COLLATE NOCASE,
    DEPT        TEXT COLLATE NOCASE,
    SIFRESI     TEXT COLLATE NOCASE,
    YETKISI     INTEGER DEFAULT 0,
    DIL         TEXT COLLATE NOCASE,
    GRUBU       TEXT COLLATE NOCASE,
    SKODU       TEXT COLLATE NOCASE,          -- branch codes, ",A,B,"
    SUBEID      INTEGER,
    ONBURO      INTEGER DEFAULT 0,            -- module switches of the programs sharing the database
    STOK        INTEGER DEFAULT 0,
    SANTRAL     INTEGER DEFAULT 0,
    POS         INTEGER DEFAULT 0,
    PELVAN      INTEGER DEFAULT 0,
    MUHASEBE    INTEGER DEFAULT 0,
    PERSONEL    INTEGER DEFAULT 0,
    KVT         INTEGER DEFAULT 0,
    KVTGIRISIZNI INTEGER DEFAULT 0,
    RAPORLAR    INTEGER DEFAULT 0,
    SATINALMA   INTEGER DEFAULT 0,
    DUNKAR      INTEGER DEFAULT 0,
    SORVANTE    INTEGER DEFAULT 0,
    YGRUBU      BIT DEFAULT 0,
    DEPOID      INTEGER,
    USERID      INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE UNIQUE INDEX IX_USER_KODU ON [USER] (KODU);

-- Rights of a group (or user) on one form caption; "<caption> Menu" rows hold the menu rights.
CREATE TABLE USERD (
    USERDID INTEGER PRIMARY KEY AUTOINCREMENT,
    USERID  INTEGER,
    FGRUBU  TEXT COLLATE NOCASE,
    KODU    TEXT COLLATE NOCASE,
    FORM    TEXT COLLATE NOCASE,
    LISTE   BIT DEFAULT 0,
    EKLE    BIT DEFAULT 0,
    YENILE  BIT DEFAULT 0,
    SIL     BIT DEFAULT 0,
    SEC     BIT DEFAULT 0,
    COGALT  BIT DEFAULT 0,
    YAZDIR  BIT DEFAULT 0,
    DETAY   BIT DEFAULT 0,
    RAPOR   BIT DEFAULT 0
);
CREATE INDEX IX_USERD_KODU_FORM ON USERD (KODU, FORM);

-- Audit trail: one row per insert, change and delete made while a user is logged in.
CREATE TABLE [LOG] (
    LOGID      INTEGER PRIMARY KEY AUTOINCREMENT,
    TARIH      DATETIME,
    SAAT       TEXT COLLATE NOCASE,           -- time as text, HH:mm:ss
    [USER]     TEXT COLLATE NOCASE,
    ISLEM      TEXT COLLATE NOCASE,           -- EKLE, YENILE, SIL, SQL ...
    [TABLE]    TEXT COLLATE NOCASE,
    ICERIK1    TEXT COLLATE NOCASE,           -- one line per field
    KAYITNO    TEXT COLLATE NOCASE,
    DEGISIKLIK TEXT COLLATE NOCASE
);
CREATE INDEX IX_LOG_RECORD ON [LOG] ([TABLE], KAYITNO);
CREATE INDEX IX_LOG_TARIH ON [LOG] (TARIH, SAAT);

-- The audit trail as the log browser lists it.
CREATE VIEW LOGLISTESI AS
    SELECT LOGID, TARIH, SAAT, [USER] AS KULLANICI, ISLEM, [TABLE] AS TABLOADI, ICERIK1, KAYITNO,
           DEGISIKLIK
    FROM [LOG];

-- Counters: the next free number of each series (a table name for record keys, "ADISYON" for bills).
CREATE TABLE SAYACLAR (
    TABLENAME TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    SIRANO    INTEGER DEFAULT 0
);

-- Business date of bills and postings; a single row, written by the program when missing.
CREATE TABLE PTARIH (
    TARIH DATETIME
);

-- Message translations, collected while a foreign language is active. Rows are inserted without
-- a column list, so the table keeps exactly these three columns.
CREATE TABLE LANG (
    LANG        TEXT COLLATE NOCASE,
    SENTENCE    TEXT COLLATE NOCASE,
    TRANSLATION TEXT COLLATE NOCASE
);
CREATE INDEX IX_LANG_SENTENCE ON LANG (LANG, SENTENCE);

-- Caption translations of form components; LANG1..LANG5 are the languages numbered 1 to 5.
CREATE TABLE LANGCAPT (
    LANGID   INTEGER PRIMARY KEY AUTOINCREMENT,
    FORMNAME TEXT COLLATE NOCASE,
    COMPNAME TEXT COLLATE NOCASE,
    CAPTION  TEXT COLLATE NOCASE,
    LANG1    TEXT COLLATE NOCASE,
    LANG2    TEXT COLLATE NOCASE,
    LANG3    TEXT COLLATE NOCASE,
    LANG4    TEXT COLLATE NOCASE,
    LANG5    TEXT COLLATE NOCASE
);
CREATE INDEX IX_LANGCAPT_FORM ON LANGCAPT (FORMNAME, COMPNAME);
CREATE INDEX IX_LANGCAPT_CAPTION ON LANGCAPT (CAPTION);

-- Currencies.
CREATE TABLE DOVIZ (
    KODU TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ADI  TEXT COLLATE NOCASE
);

-- Daily exchange rates: four rate types per currency and day.
CREATE TABLE DOVIZISL (
    DOVIZISLID INTEGER PRIMARY KEY AUTOINCREMENT,
    TARIH      DATETIME,
    KODU       TEXT COLLATE NOCASE,
    KUR1       REAL DEFAULT 0,
    KUR2       REAL DEFAULT 0,
    KUR3       REAL DEFAULT 0,
    KUR4       REAL DEFAULT 0
);
CREATE INDEX IX_DOVIZISL_KODU_TARIH ON DOVIZISL (KODU, TARIH);

-- Branches, each with the connection strings of its databases for the programs of the family.
-- SUBEID is drawn from the counters.
CREATE TABLE SUBELER (
    SUBEID          INT NOT NULL PRIMARY KEY,
    SUBEKODU        TEXT COLLATE NOCASE,
    SUBEADI         TEXT COLLATE NOCASE,
    HOTELCONNSTR    TEXT COLLATE NOCASE,
    PERSONELCONNSTR TEXT COLLATE NOCASE,
    KVTCONNSTR      TEXT COLLATE NOCASE
);
CREATE INDEX IX_SUBELER_KODU ON SUBELER (SUBEKODU);

-- Identity of the hotel or company.
CREATE TABLE OTEL (
    OTEL     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ODASAYI  INTEGER DEFAULT 0,
    KISISAYI INTEGER DEFAULT 0,
    UNVAN    TEXT COLLATE NOCASE,
    ADRES    TEXT COLLATE NOCASE,
    VD       TEXT COLLATE NOCASE,
    VDNO     TEXT COLLATE NOCASE,
    YETKILI  TEXT COLLATE NOCASE,
    TEL      TEXT COLLATE NOCASE,
    FAX      TEXT COLLATE NOCASE,
    CEP      TEXT COLLATE NOCASE,
    OTELADI  TEXT COLLATE NOCASE
);

-- Last login-form visit ("P") and last login ("A") of each user.
CREATE TABLE ERISIM (
    ERISIMID INTEGER PRIMARY KEY AUTOINCREMENT,
    USERID   INTEGER,
    SUBEID   INTEGER,
    TARIH    DATETIME,
    SAAT     DATETIME,
    STATU    TEXT COLLATE NOCASE
);
CREATE INDEX IX_ERISIM_USERID ON ERISIM (USERID);

-- Short messages between framework users.
CREATE TABLE MESAJ (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    TARIH    DATETIME,
    OKUNDU   BIT DEFAULT 0,
    MESAJ    TEXT COLLATE NOCASE,
    GONDEREN TEXT COLLATE NOCASE,
    ALAN     TEXT COLLATE NOCASE
);
CREATE INDEX IX_MESAJ_ALAN ON MESAJ (ALAN, OKUNDU);

-- Address book.
CREATE TABLE REHBER (
    COUNTER   INTEGER PRIMARY KEY AUTOINCREMENT,
    ADISOYADI TEXT COLLATE NOCASE,
    DYERI     TEXT COLLATE NOCASE,
    BABAADI   TEXT COLLATE NOCASE,
    DTARIHI   DATETIME,
    CINSIYETI TEXT COLLATE NOCASE,
    YAZISMA   TEXT COLLATE NOCASE,            -- EV, IS or EMAIL
    [NOT]     TEXT COLLATE NOCASE,
    FIRMA     TEXT COLLATE NOCASE,
    ISADRES   TEXT COLLATE NOCASE,
    ISADRES2  TEXT COLLATE NOCASE,
    ISADRES3  TEXT COLLATE NOCASE,
    ISPKODU   TEXT COLLATE NOCASE,
    VD        TEXT COLLATE NOCASE,
    VDNO      TEXT COLLATE NOCASE,
    EMAIL     TEXT COLLATE NOCASE,
    ISTEL     TEXT COLLATE NOCASE,
    ISTEL2    TEXT COLLATE NOCASE,
    ISTEL3    TEXT COLLATE NOCASE,
    ISFAXNO   TEXT COLLATE NOCASE,
    CEPTEL    TEXT COLLATE NOCASE,
    EVADRES   TEXT COLLATE NOCASE,
    EVADRES2  TEXT COLLATE NOCASE,
    EVADRES3  TEXT COLLATE NOCASE,
    EVPKODU   TEXT COLLATE NOCASE,
    EVTEL     TEXT COLLATE NOCASE,
    EVFAX     TEXT COLLATE NOCASE,
    GRUBU     TEXT COLLATE NOCASE,
    GOREVI    TEXT COLLATE NOCASE,
    ARACTEL   TEXT COLLATE NOCASE,
    NOTLAR    TEXT COLLATE NOCASE,
    WEB       TEXT COLLATE NOCASE,
    OzelKod1  TEXT COLLATE NOCASE,
    OzelKod2  TEXT COLLATE NOCASE
);
CREATE INDEX IX_REHBER_ADISOYADI ON REHBER (ADISOYADI);

-- Current accounts (customers and suppliers). The contacts form imports the name, address and
-- phone columns of accounts it does not hold yet.
CREATE TABLE CARI (
    KODU    TEXT COLLATE NOCASE NOT NULL,
    ADI     TEXT COLLATE NOCASE,
    AKTIF   BIT DEFAULT 0,
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    UNVANI  TEXT COLLATE NOCASE,
    ADRES1  TEXT COLLATE NOCASE,
    ADRES2  TEXT COLLATE NOCASE,
    EMAIL   TEXT COLLATE NOCASE,
    GSM     TEXT COLLATE NOCASE,
    FAX     TEXT COLLATE NOCASE,
    TEL1    TEXT COLLATE NOCASE,
    TEL2    TEXT COLLATE NOCASE,
    GRUBU   TEXT COLLATE NOCASE,
    STATUSU TEXT COLLATE NOCASE
);
CREATE INDEX IX_CARI_KODU ON CARI (KODU);
CREATE INDEX IX_CARI_ADI ON CARI (ADI);

-- Settings of each list form, and the definition of forms made at run time.
CREATE TABLE FORMLAR (
    FORMADI      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    CAPTION      TEXT COLLATE NOCASE,
    WSTATE       INTEGER DEFAULT 0,           -- 2 maximised
    MAXKAYIT     INTEGER,                     -- NULL: no limit, as on SQL Server
    LBASLIK      TEXT COLLATE NOCASE,
    KBASLIK      TEXT COLLATE NOCASE,
    DBASLIK      TEXT COLLATE NOCASE,
    WIDTH        INTEGER DEFAULT 0,
    HEIGHT       INTEGER DEFAULT 0,
    LGIRIS       INTEGER DEFAULT 0,
    DGIRIS       INTEGER DEFAULT 0,
    TARIHALANI   TEXT COLLATE NOCASE,
    TABALAN      TEXT COLLATE NOCASE,
    TABGENISLIK  INTEGER DEFAULT 0,
    TABSQL       TEXT COLLATE NOCASE,
    ETIKETLER    TEXT COLLATE NOCASE,
    TABS         TEXT COLLATE NOCASE,
    ETABLENAME   TEXT COLLATE NOCASE,
    EFILTER      TEXT COLLATE NOCASE,
    ECOLUMNS     TEXT COLLATE NOCASE,
    EORDER       TEXT COLLATE NOCASE,
    FSCRIPT      TEXT COLLATE NOCASE,
    ZORUNLUALAN  TEXT COLLATE NOCASE,
    SCRIPTEVENTS TEXT COLLATE NOCASE,
    CLASSNAME    TEXT COLLATE NOCASE,
    RDBDDIZAYN   TEXT COLLATE NOCASE,
    DBDDIZAYN    TEXT COLLATE NOCASE,
    ETIKETPASIF  BIT DEFAULT 0
);

-- Components added or moved on a form with the run-time designer, one row per component.
CREATE TABLE FORMDETAY (
    FORMDETAYID    INTEGER PRIMARY KEY AUTOINCREMENT,
    FORMADI        TEXT COLLATE NOCASE NOT NULL,
    OBJEADI        TEXT COLLATE NOCASE,
    CLASSNAME      TEXT COLLATE NOCASE,
    PARENT         TEXT COLLATE NOCASE,
    UST            INTEGER DEFAULT 0,
    SOL            INTEGER DEFAULT 0,
    YUKSEKLIK      INTEGER DEFAULT 0,
    GENISLIK       INTEGER DEFAULT 0,
    GORUNUR        BIT DEFAULT 0,
    SIRALAMA       INTEGER DEFAULT 0,
    CAPTION        TEXT COLLATE NOCASE,
    ALANADI        TEXT COLLATE NOCASE,
    TABLOADI       TEXT COLLATE NOCASE,
    ALANTIPI       TEXT COLLATE NOCASE,
    ALANUZUNLUK    INTEGER DEFAULT 0,
    ALANETIKETI    TEXT COLLATE NOCASE,
    SECIMLISTESI   TEXT COLLATE NOCASE,
    LVERIKAYNAGI   TEXT COLLATE NOCASE,
    LTABLOSQL      TEXT COLLATE NOCASE,
    LLISTEALANI    TEXT COLLATE NOCASE,
    LKEYALANI      TEXT COLLATE NOCASE,
    SAHIBI         TEXT COLLATE NOCASE,
    ETIKETUZAKLIGI INTEGER DEFAULT 0
);
CREATE INDEX IX_FORMDETAY_OBJE ON FORMDETAY (FORMADI, OBJEADI);

-- Menu items that users add to list forms; KOMUT is the script run on click.
CREATE TABLE TDMENU (
    MENUID  INTEGER PRIMARY KEY AUTOINCREMENT,
    FORMADI TEXT COLLATE NOCASE,
    CAPTION TEXT COLLATE NOCASE,
    USTMENU INTEGER,                          -- MENUID of the parent; 0 or NULL on the menu bar
    TUR     TEXT COLLATE NOCASE,
    KOMUT   TEXT COLLATE NOCASE
);
CREATE INDEX IX_TDMENU_FORM ON TDMENU (FORMADI, USTMENU);

-- Named connection strings.
CREATE TABLE TDCONNSTR (
    TDCONNSTRID INTEGER PRIMARY KEY AUTOINCREMENT,
    DEFAULTSTR  TEXT COLLATE NOCASE,
    CONNSTR     TEXT COLLATE NOCASE,
    ADI         TEXT COLLATE NOCASE,
    DBNAME      TEXT COLLATE NOCASE
);

-- User manual pages.
CREATE TABLE MANUAL (
    KONUID  INTEGER PRIMARY KEY AUTOINCREMENT,
    KONUNO  TEXT COLLATE NOCASE,
    KONU    TEXT COLLATE NOCASE,
    SAYFANO REAL DEFAULT 0,
    METIN   TEXT COLLATE NOCASE,
    RESIM   BLOB
);
CREATE INDEX IX_MANUAL_KONUNO ON MANUAL (KONUNO);

------------------------------------------------------------------------------------------------
-- Point of sale
------------------------------------------------------------------------------------------------

-- Halls (departments) of the restaurant, each with its own tables; YI<>0 shows it as a tab.
CREATE TABLE DEPART (
    KODU           TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ADI            TEXT COLLATE NOCASE,
    TUR            TEXT COLLATE NOCASE,
    YI             BIT DEFAULT 0,
    DEPOY          TEXT COLLATE NOCASE,
    DEPOI          TEXT COLLATE NOCASE,
    KDV            INTEGER DEFAULT 0,
    MUHKODU        TEXT COLLATE NOCASE,
    MUHKODUYIYECEK TEXT COLLATE NOCASE,
    MUHKODUICECEK  TEXT COLLATE NOCASE,
    GRUBU          BIT DEFAULT 0,
    AI             BIT DEFAULT 0,
    IND            BIT DEFAULT 0,
    Y1S            INTEGER DEFAULT 0,
    Y1D            INTEGER DEFAULT 0,
    Y2S            INTEGER DEFAULT 0,
    Y2D            INTEGER DEFAULT 0,
    I1S            INTEGER DEFAULT 0,
    I1D            INTEGER DEFAULT 0,
    I2S            INTEGER DEFAULT 0,
    I2D            INTEGER DEFAULT 0,
    D1S            INTEGER DEFAULT 0,
    D1D            INTEGER DEFAULT 0,
    D2S            INTEGER DEFAULT 0,
    D2D            INTEGER DEFAULT 0,
    AskTableNo     REAL DEFAULT 0,
    AskCover       REAL DEFAULT 0,
    AskCheckId     REAL DEFAULT 0,
    AskCardNo      REAL DEFAULT 0
);

-- Tables of each hall. STATU: 0 free, 1 open bill, 2 bill printed, 3 paid, 4 reserved, 5 closed.
CREATE TABLE MASALAR (
    DEPART TEXT COLLATE NOCASE,
    MASANO TEXT COLLATE NOCASE,               -- up to 15 characters
    KISIS  INTEGER DEFAULT 0,
    MASAID INTEGER PRIMARY KEY AUTOINCREMENT,
    STATU  INTEGER DEFAULT 0,
    XPOS   INTEGER DEFAULT 0,
    YPOS   INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IX_MASALAR_DEPART_MASANO ON MASALAR (DEPART, MASANO);

-- Waiters of the touch login. GSIFRE holds a salted hash; empty means no password.
CREATE TABLE GARSON (
    GKODU  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    GADI   TEXT COLLATE NOCASE,
    GSIFRE TEXT COLLATE NOCASE
);

-- Product groups of the menu page.
CREATE TABLE URUNGRUP (
    KODU TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ADI  TEXT COLLATE NOCASE
);

-- Revenue groups to which folio postings are booked.
CREATE TABLE GELIRGRUP (
    KODU TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ADI  TEXT COLLATE NOCASE
);

-- Products. HYERI is the preparation place (1..10) whose printer gets the order ticket;
-- TURU "1" food, "2" drink; FIYAT is in the currency DOVIZ (empty or TL: local).
CREATE TABLE URUN (
    KODU    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    ADI     TEXT COLLATE NOCASE,
    FIYAT   REAL DEFAULT 0,
    GRUP    TEXT COLLATE NOCASE,
    HYERI   INTEGER DEFAULT 0,
    TURU    TEXT COLLATE NOCASE,
    GADET   REAL DEFAULT 0,
    DOVIZ   TEXT COLLATE NOCASE,
    MALIYET REAL DEFAULT 0,
    HLISTE  BIT DEFAULT 0,                -- on the quick list
    GGRUP   TEXT COLLATE NOCASE               -- revenue group, GELIRGRUP.KODU
);
CREATE INDEX IX_URUN_GRUP ON URUN (GRUP);

-- Prices of a product in one hall, in the product's currency; 0 means the product's own price.
CREATE TABLE UFIYAT (
    DEPART TEXT COLLATE NOCASE NOT NULL,
    URUN   TEXT COLLATE NOCASE NOT NULL,
    FIYAT  REAL DEFAULT 0,
    PRIMARY KEY (DEPART, URUN)
);

-- Options of a product (extra cheese, no onions ...) with their surcharge.
CREATE TABLE OZELLIK (
    KODU      TEXT COLLATE NOCASE,            -- product code
    ADI       TEXT COLLATE NOCASE,
    FIYATI    REAL DEFAULT 0,
    OZELLIKID INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IX_OZELLIK_KODU ON OZELLIK (KODU);

-- Customers with an account (restaurant mode).
CREATE TABLE MUSTERI (
    KODU   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    UNVAN  TEXT COLLATE NOCASE,
    KARTNO TEXT COLLATE NOCASE
);
CREATE INDEX IX_MUSTERI_KARTNO ON MUSTERI (KARTNO);

-- Customer account lines: bills put on account and payments received.
CREATE TABLE MUSTISL (
    KODU     TEXT COLLATE NOCASE,
    TARIH    DATETIME,
    ACOUNTER INTEGER,                         -- bill number
    DEPT     TEXT COLLATE NOCASE,
    ENO      TEXT COLLATE NOCASE,
    BORC     REAL DEFAULT 0,
    ALACAK   REAL DEFAULT 0,
    COUNTER  INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IX_MUSTISL_KODU ON MUSTISL (KODU, TARIH);

-- Bills. A bill is open while MASANO does not begin with "Z"; closing writes "Z" + table number,
-- so MASANO must hold one character more than a table number. FISCOUNTER is drawn from the
-- counter series "ADISYON".
CREATE TABLE ADISYON (
    FISCOUNTER    INT NOT NULL PRIMARY KEY,
    DEPKODU       TEXT COLLATE NOCASE,
    MASANO        TEXT COLLATE NOCASE,        -- "Z" + up to 15 characters
    TARIH         DATETIME,                       -- business date
    ASAATI        DATETIME,                       -- opened, time of day
    KSAATI        DATETIME,                       -- printed, paid or closed
    GARSONKODU    TEXT COLLATE NOCASE,
    YETKILIKODU   TEXT COLLATE NOCASE,
    TUR           TEXT COLLATE NOCASE,
    MUSTERIKODU   TEXT COLLATE NOCASE,        -- customer code or guest stay number; T9999 none
    MUSTERIADI    TEXT COLLATE NOCASE,
    MUSTERIBAKIYE REAL DEFAULT 0,
    MODANO        TEXT COLLATE NOCASE,
    MKNO          REAL DEFAULT 0,
    KISI          INTEGER DEFAULT 1,
    STOPLAM       REAL DEFAULT 0,
    INDORAN       REAL DEFAULT 0,             -- percent
    INDTOPLAM     REAL DEFAULT 0,
    SERVISORAN    REAL DEFAULT 0,             -- percent
    SERVISTUTAR   REAL DEFAULT 0,
    TOPLAM        REAL DEFAULT 0,
    YTOPLAM       REAL DEFAULT 0,             -- food share, whole units
    ITOPLAM       REAL DEFAULT 0,             -- drink share, whole units
    ONAKIT        REAL DEFAULT 0,             -- cash
    OKK           REAL DEFAULT 0,             -- card
    OTICKET       REAL DEFAULT 0,             -- meal ticket
    OACIK         REAL DEFAULT 0,             -- on account
    FKISINO       TEXT COLLATE NOCASE,
    FISLI         BIT DEFAULT 1,          -- receipt wanted
    DIRTY         INTEGER DEFAULT 0,
    KDV           REAL DEFAULT 0,
    MATRAH        REAL DEFAULT 0,
    FISNO         INTEGER DEFAULT 0,
    ODERNO        TEXT COLLATE NOCASE,
    ADISYONNO     TEXT COLLATE NOCASE,
    FUNVANI       TEXT COLLATE NOCASE,
    FADRESI1      TEXT COLLATE NOCASE,
    FADRESI2      TEXT COLLATE NOCASE,
    FVD           TEXT COLLATE NOCASE,
    FVDNO         TEXT COLLATE NOCASE,
    FYAZIYLA      TEXT COLLATE NOCASE,
    YAZCOUNT      INTEGER DEFAULT 0,
    KKTURU        TEXT COLLATE NOCASE,
    TICKETTURU    TEXT COLLATE NOCASE,
    OTICKET2      REAL DEFAULT 0,
    OTICKET3      REAL DEFAULT 0,
    OTICKET4      REAL DEFAULT 0,
    DTURU         TEXT COLLATE NOCASE,
    DTOPLAM       REAL DEFAULT 0,
    VPARA         REAL DEFAULT 0,
    MUSTERIID     INTEGER,
    MODAADI       TEXT COLLATE NOCASE
);
CREATE INDEX IX_ADISYON_DEPKODU_MASANO ON ADISYON (DEPKODU, MASANO);
CREATE INDEX IX_ADISYON_TARIH ON ADISYON (TARIH);

-- Bill lines. SIP: sent to the preparation place; YAZ: printed on a bill. New lines are stored
-- without either, so both default to 0 (the order ticket selects SIP=0).
CREATE TABLE ADSSATIR (
    FISCOUNTER INTEGER,                       -- bill number
    COUNTER    INTEGER PRIMARY KEY AUTOINCREMENT,
    URUNKODU   TEXT COLLATE NOCASE,
    ACIKLAMA   TEXT COLLATE NOCASE,           -- chosen options, or the treat text
    ADET       REAL DEFAULT 0,                -- negative for a return
    BIRIMFIYAT REAL DEFAULT 0,                -- local currency
    TUTAR      REAL DEFAULT 0,
    H          INTEGER DEFAULT 0,             -- seat, 0 none
    SIP        BIT DEFAULT 0,
    YAZ        BIT DEFAULT 0,
    GARSONKODU TEXT COLLATE NOCASE,
    HHOUR      INTEGER DEFAULT 0,
    INDORAN    REAL DEFAULT 0,                -- line discount as a fraction, 0.1 = 10 %
    INDID      TEXT COLLATE NOCASE,
    GGRUP      TEXT COLLATE NOCASE,
    BARKOD     TEXT COLLATE NOCASE
);
CREATE INDEX IX_ADSSATIR_FISCOUNTER ON ADSSATIR (FISCOUNTER, SIP);

------------------------------------------------------------------------------------------------
-- Hotel (written by the front office; the point of sale reads guests and charges folios)
------------------------------------------------------------------------------------------------

-- Guests in the house. KONAKLAMA: stay kind, only SOLD and COMP may be charged.
CREATE TABLE CIN (
    ODANO      TEXT COLLATE NOCASE,           -- rooms beginning with "G" are not rooms
    MADI1      TEXT COLLATE NOCASE,
    MADI2      TEXT COLLATE NOCASE,
    KNO        INTEGER,                       -- stay number
    CITARIHI   DATETIME,
    COUTTARIHI DATETIME,
    KONAKLAMA  TEXT COLLATE NOCASE,
    PAN        TEXT COLLATE NOCASE,           -- board
    FOLYOIND   REAL DEFAULT 0,
    HLIMITI    REAL DEFAULT 0,                -- credit limit
    MKARTNO1   TEXT COLLATE NOCASE,
    MKARTNO2   TEXT COLLATE NOCASE,
    MKARTNO3   TEXT COLLATE NOCASE,
    MKARTNO4   TEXT COLLATE NOCASE,
    MKARTNO5   TEXT COLLATE NOCASE
);
CREATE INDEX IX_CIN_KNO ON CIN (KNO);
CREATE INDEX IX_CIN_ODANO ON CIN (ODANO);

-- Folio lines: one per revenue group of each bill charged to a guest. KISINO "A" lines are
-- left out of the credit check.
CREATE TABLE FOLYOISL (
    GELIRGRUBU TEXT COLLATE NOCASE,
    DEPT       TEXT COLLATE NOCASE,
    TARIH      DATETIME,
    FOLYONO    INTEGER,                       -- the guest's KNO
    KISINO     TEXT COLLATE NOCASE,
    BORC       REAL DEFAULT 0,
    ADISYON    INTEGER,                       -- bill number
    SAAT       DATETIME,
    YETKILI    TEXT COLLATE NOCASE,
    YIYECEK    REAL DEFAULT 0,
    ICECEK     REAL DEFAULT 0
);
CREATE INDEX IX_FOLYOISL_FOLYONO ON FOLYOISL (FOLYONO);
CREATE INDEX IX_FOLYOISL_ADISYON ON FOLYOISL (ADISYON);
