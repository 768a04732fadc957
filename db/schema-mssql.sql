-- Server schema (SQL Server). Run inside the company database; batches end with GO lines.
-- Same tables, columns and indexes as the file-engine script (schema-sqlite.sql).
-- Password columns are wide enough for "pbkdf2-sha256$<iterations>$<salt>$<hash>".

------------------------------------------------------------------------------------------------
-- Framework
------------------------------------------------------------------------------------------------

-- Settings: one text value per program code, section and key.
CREATE TABLE [dbo].[CONFIG] (
    [CONFIGID]   int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_CONFIG] PRIMARY KEY,
    [PROGNAME]   nvarchar(50) NULL,
    [SECTIONSTR] nvarchar(200) NULL,
    [KEYNAME]    nvarchar(200) NULL,
    [VALUESTR]   nvarchar(200) NULL
)
GO
CREATE UNIQUE INDEX [IX_CONFIG_KEY] ON [dbo].[CONFIG] ([PROGNAME], [SECTIONSTR], [KEYNAME])
GO

-- Users and rights groups of the framework login; a group is a row with YGRUBU set.
CREATE TABLE [dbo].[USER] (
    [KODU]         nvarchar(15) NULL,
    [ADI]          nvarchar(30) NULL,
    [GOREVI]       nvarchar(15) NULL,
    [DEPT]         nvarchar(15) NULL,
    [SIFRESI]      nvarchar(128) NULL,
    [YETKISI]      smallint NULL DEFAULT 0,
    [DIL]          nvarchar(15) NULL,
    [GRUBU]        nvarchar(15) NULL,
    [SKODU]        nvarchar(10) NULL,
    [SUBEID]       int NULL,
    [ONBURO]       smallint NULL DEFAULT 0,
    [STOK]         smallint NULL DEFAULT 0,
    [SANTRAL]      smallint NULL DEFAULT 0,
    [POS]          smallint NULL DEFAULT 0,
    [PELVAN]       smallint NULL DEFAULT 0,
    [MUHASEBE]     smallint NULL DEFAULT 0,
    [PERSONEL]     smallint NULL DEFAULT 0,
    [KVT]          tinyint NULL DEFAULT 0,
    [KVTGIRISIZNI] smallint NULL DEFAULT 0,
    [RAPORLAR]     smallint NULL DEFAULT 0,
    [SATINALMA]    smallint NULL DEFAULT 0,
    [DUNKAR]       smallint NULL DEFAULT 0,
    [SORVANTE]     smallint NULL DEFAULT 0,
    [YGRUBU]       bit NULL DEFAULT 0,
    [DEPOID]       int NULL,
    [USERID]       int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_USER] PRIMARY KEY
)
GO
CREATE UNIQUE INDEX [IX_USER_KODU] ON [dbo].[USER] ([KODU]) WHERE [KODU] IS NOT NULL
GO

-- Rights of a group (or user) on one form caption.
CREATE TABLE [dbo].[USERD] (
    [USERDID] int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_USERD] PRIMARY KEY,
    [USERID]  int NULL,
    [FGRUBU]  nvarchar(15) NULL,
    [KODU]    nvarchar(15) NULL,
    [FORM]    nvarchar(50) NULL,
    [LISTE]   bit NULL DEFAULT 0,
    [EKLE]    bit NULL DEFAULT 0,
    [YENILE]  bit NULL DEFAULT 0,
    [SIL]     bit NULL DEFAULT 0,
    [SEC]     bit NULL DEFAULT 0,
    [COGALT]  bit NULL DEFAULT 0,
    [YAZDIR]  bit NULL DEFAULT 0,
    [DETAY]   bit NULL DEFAULT 0,
    [RAPOR]   bit NULL DEFAULT 0
)
GO
CREATE INDEX [IX_USERD_KODU_FORM] ON [dbo].[USERD] ([KODU], [FORM])
GO

-- Audit trail. TABLE and KAYITNO are wider than the audit writer cuts them, so that the row of a
-- delete (written uncut) is not lost.
CREATE TABLE [dbo].[LOG] (
    [LOGID]      int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_LOG] PRIMARY KEY,
    [TARIH]      datetime NULL,
    [SAAT]       nvarchar(11) NULL,
    [USER]       nvarchar(15) NULL,
    [ISLEM]      nvarchar(25) NULL,
    [TABLE]      nvarchar(128) NULL,
    [ICERIK1]    ntext NULL,
    [KAYITNO]    nvarchar(255) NULL,
    [DEGISIKLIK] nvarchar(100) NULL
)
GO
CREATE INDEX [IX_LOG_RECORD] ON [dbo].[LOG] ([TABLE], [KAYITNO])
GO
CREATE INDEX [IX_LOG_TARIH] ON [dbo].[LOG] ([TARIH], [SAAT])
GO

-- The audit trail as the log browser lists it.
CREATE VIEW [dbo].[LOGLISTESI] AS
 SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG]
GO

-- Counters: the next free number of each series.
CREATE TABLE [dbo].[SAYACLAR] (
    [TABLENAME] nvarchar(50) NOT NULL CONSTRAINT [PK_SAYACLAR] PRIMARY KEY,
    [SIRANO]    int NULL DEFAULT 0
)
GO

-- Business date; a single row.
CREATE TABLE [dbo].[PTARIH] (
    [TARIH] datetime NULL
)
GO

-- Message translations; inserted without a column list, so exactly these three columns.
CREATE TABLE [dbo].[LANG] (
    [LANG]        nvarchar(15) NULL,
    [SENTENCE]    nvarchar(500) NULL,
    [TRANSLATION] nvarchar(500) NULL
)
GO
CREATE INDEX [IX_LANG_SENTENCE] ON [dbo].[LANG] ([LANG], [SENTENCE])
GO

-- Caption translations of form components.
CREATE TABLE [dbo].[LANGCAPT] (
    [LANGID]   int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_LANGCAPT] PRIMARY KEY,
    [FORMNAME] nvarchar(255) NULL,
    [COMPNAME] nvarchar(50) NULL,
    [CAPTION]  nvarchar(50) NULL,
    [LANG1]    nvarchar(50) NULL,
    [LANG2]    nvarchar(50) NULL,
    [LANG3]    nvarchar(50) NULL,
    [LANG4]    nvarchar(50) NULL,
    [LANG5]    nvarchar(50) NULL
)
GO
CREATE INDEX [IX_LANGCAPT_FORM] ON [dbo].[LANGCAPT] ([FORMNAME], [COMPNAME])
GO
CREATE INDEX [IX_LANGCAPT_CAPTION] ON [dbo].[LANGCAPT] ([CAPTION])
GO

-- Currencies.
CREATE TABLE [dbo].[DOVIZ] (
    [KODU] nvarchar(5) NOT NULL CONSTRAINT [PK_DOVIZ] PRIMARY KEY,
    [ADI]  nvarchar(25) NULL
)
GO

-- Daily exchange rates.
CREATE TABLE [dbo].[DOVIZISL] (
    [DOVIZISLID] int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_DOVIZISL] PRIMARY KEY,
    [TARIH]      datetime NULL,
    [KODU]       nvarchar(5) NULL,
    [KUR1]       float NULL DEFAULT 0,
    [KUR2]       float NULL DEFAULT 0,
    [KUR3]       float NULL DEFAULT 0,
    [KUR4]       float NULL DEFAULT 0
)
GO
CREATE INDEX [IX_DOVIZISL_KODU_TARIH] ON [dbo].[DOVIZISL] ([KODU], [TARIH])
GO

-- Branches; SUBEID is drawn from the counters.
CREATE TABLE [dbo].[SUBELER] (
    [SUBEID]          int NOT NULL CONSTRAINT [PK_SUBELER] PRIMARY KEY,
    [SUBEKODU]        nvarchar(15) NULL,
    [SUBEADI]         nvarchar(50) NULL,
    [HOTELCONNSTR]    nvarchar(500) NULL,
    [PERSONELCONNSTR] nvarchar(500) NULL,
    [KVTCONNSTR]      nvarchar(500) NULL
)
GO
CREATE INDEX [IX_SUBELER_KODU] ON [dbo].[SUBELER] ([SUBEKODU])
GO

-- Identity of the hotel or company.
CREATE TABLE [dbo].[OTEL] (
    [OTEL]     nvarchar(50) NOT NULL CONSTRAINT [PK_OTEL] PRIMARY KEY,
    [ODASAYI]  int NULL,
    [KISISAYI] int NULL,
    [UNVAN]    nvarchar(250) NULL,
    [ADRES]    nvarchar(250) NULL,
    [VD]       nvarchar(30) NULL,
    [VDNO]     nvarchar(15) NULL,
    [YETKILI]  nvarchar(20) NULL,
    [TEL]      nvarchar(20) NULL,
    [FAX]      nvarchar(50) NULL,
    [CEP]      nvarchar(20) NULL,
    [OTELADI]  nvarchar(50) NULL
)
GO

-- Last login-form visit ("P") and last login ("A") of each user.
CREATE TABLE [dbo].[ERISIM] (
    [ERISIMID] int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_ERISIM] PRIMARY KEY,
    [USERID]   int NULL,
    [SUBEID]   int NULL,
    [TARIH]    datetime NULL,
    [SAAT]     datetime NULL,
    [STATU]    nvarchar(1) NULL
)
GO
CREATE INDEX [IX_ERISIM_USERID] ON [dbo].[ERISIM] ([USERID])
GO

-- Short messages between framework users.
CREATE TABLE [dbo].[MESAJ] (
    [ID]       int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_MESAJ] PRIMARY KEY,
    [TARIH]    datetime NULL,
    [OKUNDU]   bit NULL DEFAULT 0,
    [MESAJ]    ntext NULL,
    [GONDEREN] nvarchar(15) NULL,
    [ALAN]     nvarchar(15) NULL
)
GO
CREATE INDEX [IX_MESAJ_ALAN] ON [dbo].[MESAJ] ([ALAN], [OKUNDU])
GO

-- Address book.
CREATE TABLE [dbo].[REHBER] (
    [COUNTER]   int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_REHBER] PRIMARY KEY,
    [ADISOYADI] nvarchar(50) NULL,
    [DYERI]     nvarchar(15) NULL,
    [BABAADI]   nvarchar(15) NULL,
    [DTARIHI]   datetime NULL,
    [CINSIYETI] nvarchar(1) NULL,
    [YAZISMA]   nvarchar(5) NULL,
    [NOT]       nvarchar(1500) NULL,
    [FIRMA]     nvarchar(100) NULL,
    [ISADRES]   nvarchar(55) NULL,
    [ISADRES2]  nvarchar(40) NULL,
    [ISADRES3]  nvarchar(40) NULL,
    [ISPKODU]   nvarchar(7) NULL,
    [VD]        nvarchar(25) NULL,
    [VDNO]      nvarchar(15) NULL,
    [EMAIL]     nvarchar(50) NULL,
    [ISTEL]     nvarchar(14) NULL,
    [ISTEL2]    nvarchar(14) NULL,
    [ISTEL3]    nvarchar(14) NULL,
    [ISFAXNO]   nvarchar(14) NULL,
    [CEPTEL]    nvarchar(14) NULL,
    [EVADRES]   nvarchar(40) NULL,
    [EVADRES2]  nvarchar(40) NULL,
    [EVADRES3]  nvarchar(40) NULL,
    [EVPKODU]   nvarchar(7) NULL,
    [EVTEL]     nvarchar(14) NULL,
    [EVFAX]     nvarchar(14) NULL,
    [GRUBU]     nvarchar(10) NULL,
    [GOREVI]    nvarchar(15) NULL,
    [ARACTEL]   nvarchar(14) NULL,
    [NOTLAR]    nvarchar(255) NULL,
    [WEB]       nvarchar(100) NULL,
    [OzelKod1]  nvarchar(15) NULL,
    [OzelKod2]  nvarchar(15) NULL
)
GO
CREATE INDEX [IX_REHBER_ADISOYADI] ON [dbo].[REHBER] ([ADISOYADI])
GO

-- Current accounts (customers and suppliers). The imported columns are no wider than the
-- contacts columns they go into.
CREATE TABLE [dbo].[CARI] (
    [KODU]    nvarchar(20) NOT NULL,
    [ADI]     nvarchar(50) NULL,
    [AKTIF]   bit NULL DEFAULT 0,
    [ID]      int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_CARI] PRIMARY KEY,
    [UNVANI]  nvarchar(50) NULL,
    [ADRES1]  nvarchar(40) NULL,
    [ADRES2]  nvarchar(40) NULL,
    [EMAIL]   nvarchar(50) NULL,
    [GSM]     nvarchar(14) NULL,
    [FAX]     nvarchar(14) NULL,
    [TEL1]    nvarchar(14) NULL,
    [TEL2]    nvarchar(14) NULL,
    [GRUBU]   nvarchar(10) NULL,
    [STATUSU] nvarchar(40) NULL
)
GO
CREATE INDEX [IX_CARI_KODU] ON [dbo].[CARI] ([KODU])
GO
CREATE INDEX [IX_CARI_ADI] ON [dbo].[CARI] ([ADI])
GO

-- Settings of each list form, and the definition of forms made at run time.
CREATE TABLE [dbo].[FORMLAR] (
    [FORMADI]      nvarchar(50) NOT NULL CONSTRAINT [PK_FORMLAR] PRIMARY KEY,
    [CAPTION]      nvarchar(50) NULL,
    [WSTATE]       tinyint NULL,
    [MAXKAYIT]     int NULL,
    [LBASLIK]      nvarchar(50) NULL,
    [KBASLIK]      nvarchar(50) NULL,
    [DBASLIK]      nvarchar(50) NULL,
    [WIDTH]        int NULL,
    [HEIGHT]       int NULL,
    [LGIRIS]       tinyint NULL,
    [DGIRIS]       tinyint NULL,
    [TARIHALANI]   nvarchar(15) NULL,
    [TABALAN]      nvarchar(15) NULL,
    [TABGENISLIK]  int NULL,
    [TABSQL]       nvarchar(100) NULL,
    [ETIKETLER]    nvarchar(255) NULL,
    [TABS]         nvarchar(150) NULL,
    [ETABLENAME]   nvarchar(50) NULL,
    [EFILTER]      nvarchar(150) NULL,
    [ECOLUMNS]     nvarchar(100) NULL,
    [EORDER]       nvarchar(15) NULL,
    [FSCRIPT]      ntext NULL,
    [ZORUNLUALAN]  nvarchar(100) NULL,
    [SCRIPTEVENTS] ntext NULL,
    [CLASSNAME]    nvarchar(50) NULL,
    [RDBDDIZAYN]   ntext NULL,
    [DBDDIZAYN]    ntext NULL,
    [ETIKETPASIF]  bit NULL DEFAULT 0
)
GO

-- Components added or moved on a form with the run-time designer.
CREATE TABLE [dbo].[FORMDETAY] (
    [FORMDETAYID]    int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_FORMDETAY] PRIMARY KEY,
    [FORMADI]        nvarchar(50) NOT NULL,
    [OBJEADI]        nvarchar(100) NULL,
    [CLASSNAME]      nvarchar(100) NULL,
    [PARENT]         nvarchar(100) NULL,
    [UST]            int NULL,
    [SOL]            int NULL,
    [YUKSEKLIK]      int NULL,
    [GENISLIK]       int NULL,
    [GORUNUR]        bit NULL DEFAULT 0,
    [SIRALAMA]       int NULL,
    [CAPTION]        nvarchar(50) NULL,
    [ALANADI]        nvarchar(50) NULL,
    [TABLOADI]       nvarchar(50) NULL,
    [ALANTIPI]       nvarchar(25) NULL,
    [ALANUZUNLUK]    int NULL,
    [ALANETIKETI]    nvarchar(100) NULL,
    [SECIMLISTESI]   nvarchar(255) NULL,
    [LVERIKAYNAGI]   nvarchar(50) NULL,
    [LTABLOSQL]      nvarchar(255) NULL,
    [LLISTEALANI]    nvarchar(50) NULL,
    [LKEYALANI]      nvarchar(50) NULL,
    [SAHIBI]         nvarchar(50) NULL,
    [ETIKETUZAKLIGI] int NULL
)
GO
CREATE INDEX [IX_FORMDETAY_OBJE] ON [dbo].[FORMDETAY] ([FORMADI], [OBJEADI])
GO

-- Menu items that users add to list forms.
CREATE TABLE [dbo].[TDMENU] (
    [MENUID]  int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_TDMENU] PRIMARY KEY,
    [FORMADI] nvarchar(50) NULL,
    [CAPTION] nvarchar(200) NULL,
    [USTMENU] int NULL,
    [TUR]     nvarchar(15) NULL,
    [KOMUT]   nvarchar(200) NULL
)
GO
CREATE INDEX [IX_TDMENU_FORM] ON [dbo].[TDMENU] ([FORMADI], [USTMENU])
GO

-- Named connection strings.
CREATE TABLE [dbo].[TDCONNSTR] (
    [TDCONNSTRID] int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_TDCONNSTR] PRIMARY KEY,
    [DEFAULTSTR]  nvarchar(250) NULL,
    [CONNSTR]     nvarchar(250) NULL,
    [ADI]         nvarchar(50) NULL,
    [DBNAME]      nvarchar(50) NULL
)
GO

-- User manual pages.
CREATE TABLE [dbo].[MANUAL] (
    [KONUID]  int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_MANUAL] PRIMARY KEY,
    [KONUNO]  nvarchar(15) NULL,
    [KONU]    nvarchar(255) NULL,
    [SAYFANO] float NULL DEFAULT 0,
    [METIN]   ntext NULL,
    [RESIM]   image NULL
)
GO
CREATE INDEX [IX_MANUAL_KONUNO] ON [dbo].[MANUAL] ([KONUNO])
GO

------------------------------------------------------------------------------------------------
-- Point of sale
------------------------------------------------------------------------------------------------

-- Halls (departments); YI<>0 shows the hall as a tab.
CREATE TABLE [dbo].[DEPART] (
    [KODU]           nvarchar(5) NOT NULL CONSTRAINT [PK_DEPART] PRIMARY KEY,
    [ADI]            nvarchar(15) NULL,
    [TUR]            nvarchar(1) NULL,
    [YI]             bit NULL DEFAULT 0,
    [DEPOY]          nvarchar(15) NULL,
    [DEPOI]          nvarchar(15) NULL,
    [KDV]            smallint NULL DEFAULT 0,
    [MUHKODU]        nvarchar(40) NULL,
    [MUHKODUYIYECEK] nvarchar(40) NULL,
    [MUHKODUICECEK]  nvarchar(40) NULL,
    [GRUBU]          bit NULL DEFAULT 0,
    [AI]             bit NULL DEFAULT 0,
    [IND]            bit NULL DEFAULT 0,
    [Y1S]            smallint NULL DEFAULT 0,
    [Y1D]            smallint NULL DEFAULT 0,
    [Y2S]            smallint NULL DEFAULT 0,
    [Y2D]            smallint NULL DEFAULT 0,
    [I1S]            smallint NULL DEFAULT 0,
    [I1D]            smallint NULL DEFAULT 0,
    [I2S]            smallint NULL DEFAULT 0,
    [I2D]            smallint NULL DEFAULT 0,
    [D1S]            smallint NULL DEFAULT 0,
    [D1D]            smallint NULL DEFAULT 0,
    [D2S]            smallint NULL DEFAULT 0,
    [D2D]            smallint NULL DEFAULT 0,
    [AskTableNo]     float NULL DEFAULT 0,
    [AskCover]       float NULL DEFAULT 0,
    [AskCheckId]     float NULL DEFAULT 0,
    [AskCardNo]      float NULL DEFAULT 0
)
GO

-- Tables of each hall. STATU: 0 free, 1 open bill, 2 bill printed, 3 paid, 4 reserved, 5 closed.
CREATE TABLE [dbo].[MASALAR] (
    [DEPART] nvarchar(15) NULL,
    [MASANO] nvarchar(15) NULL,
    [KISIS]  smallint NULL DEFAULT 0,
    [MASAID] int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_MASALAR] PRIMARY KEY,
    [STATU]  smallint NULL DEFAULT 0,
    [XPOS]   int NULL DEFAULT 0,
    [YPOS]   int NULL DEFAULT 0
)
GO
CREATE UNIQUE INDEX [IX_MASALAR_DEPART_MASANO] ON [dbo].[MASALAR] ([DEPART], [MASANO])
GO

-- Waiters of the touch login; GSIFRE holds a salted hash, empty means no password.
CREATE TABLE [dbo].[GARSON] (
    [GKODU]  nvarchar(5) NOT NULL CONSTRAINT [PK_GARSON] PRIMARY KEY,
    [GADI]   nvarchar(25) NULL,
    [GSIFRE] nvarchar(128) NULL
)
GO

-- Product groups.
CREATE TABLE [dbo].[URUNGRUP] (
    [KODU] nvarchar(18) NOT NULL CONSTRAINT [PK_URUNGRUP] PRIMARY KEY,
    [ADI]  nvarchar(45) NULL
)
GO

-- Revenue groups of folio postings.
CREATE TABLE [dbo].[GELIRGRUP] (
    [KODU] nvarchar(5) NOT NULL CONSTRAINT [PK_GELIRGRUP] PRIMARY KEY,
    [ADI]  nvarchar(30) NULL
)
GO

-- Products; HYERI is the preparation place (1..10), TURU "1" food, "2" drink.
CREATE TABLE [dbo].[URUN] (
    [KODU]    nvarchar(18) NOT NULL CONSTRAINT [PK_URUN] PRIMARY KEY,
    [ADI]     nvarchar(45) NULL,
    [FIYAT]   float NULL DEFAULT 0,
    [GRUP]    nvarchar(15) NULL,
    [HYERI]   smallint NULL DEFAULT 0,
    [TURU]    nvarchar(1) NULL,
    [GADET]   float NULL DEFAULT 0,
    [DOVIZ]   nvarchar(5) NULL,
    [MALIYET] float NULL DEFAULT 0,
    [HLISTE]  bit NULL DEFAULT 0,
    [GGRUP]   nvarchar(5) NULL
)
GO
CREATE INDEX [IX_URUN_GRUP] ON [dbo].[URUN] ([GRUP])
GO

-- Prices of a product in one hall.
CREATE TABLE [dbo].[UFIYAT] (
    [DEPART] nvarchar(15) NOT NULL,
    [URUN]   nvarchar(18) NOT NULL,
    [FIYAT]  float NULL DEFAULT 0,
    CONSTRAINT [PK_UFIYAT] PRIMARY KEY ([DEPART], [URUN])
)
GO

-- Options of a product with their surcharge.
CREATE TABLE [dbo].[OZELLIK] (
    [KODU]      nvarchar(30) NULL,
    [ADI]       nvarchar(30) NULL,
    [FIYATI]    float NULL DEFAULT 0,
    [OZELLIKID] int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_OZELLIK] PRIMARY KEY
)
GO
CREATE INDEX [IX_OZELLIK_KODU] ON [dbo].[OZELLIK] ([KODU])
GO

-- Customers with an account (restaurant mode).
CREATE TABLE [dbo].[MUSTERI] (
    [KODU]   nvarchar(25) NOT NULL CONSTRAINT [PK_MUSTERI] PRIMARY KEY,
    [UNVAN]  nvarchar(100) NULL,
    [KARTNO] nvarchar(30) NULL
)
GO
CREATE INDEX [IX_MUSTERI_KARTNO] ON [dbo].[MUSTERI] ([KARTNO])
GO

-- Customer account lines.
CREATE TABLE [dbo].[MUSTISL] (
    [KODU]     nvarchar(25) NULL,
    [TARIH]    datetime NULL,
    [ACOUNTER] int NULL,
    [DEPT]     nvarchar(5) NULL,
    [ENO]      nvarchar(25) NULL,
    [BORC]     float NULL DEFAULT 0,
    [ALACAK]   float NULL DEFAULT 0,
    [COUNTER]  int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_MUSTISL] PRIMARY KEY
)
GO
CREATE INDEX [IX_MUSTISL_KODU] ON [dbo].[MUSTISL] ([KODU], [TARIH])
GO

-- Bills. Closing writes "Z" + table number into MASANO, one character more than MASALAR.MASANO.
CREATE TABLE [dbo].[ADISYON] (
    [FISCOUNTER]    int NOT NULL CONSTRAINT [PK_ADISYON] PRIMARY KEY,
    [DEPKODU]       nvarchar(15) NULL,
    [MASANO]        nvarchar(16) NULL,
    [TARIH]         datetime NULL,
    [ASAATI]        datetime NULL,
    [KSAATI]        datetime NULL,
    [GARSONKODU]    nvarchar(5) NULL,
    [YETKILIKODU]   nvarchar(5) NULL,
    [TUR]           nvarchar(10) NULL,
    [MUSTERIKODU]   nvarchar(30) NULL,
    [MUSTERIADI]    nvarchar(50) NULL,
    [MUSTERIBAKIYE] float NULL DEFAULT 0,
    [MODANO]        nvarchar(15) NULL,
    [MKNO]          float NULL DEFAULT 0,
    [KISI]          smallint NULL DEFAULT 1,
    [STOPLAM]       float NULL DEFAULT 0,
    [INDORAN]       float NULL DEFAULT 0,
    [INDTOPLAM]     float NULL DEFAULT 0,
    [SERVISORAN]    float NULL DEFAULT 0,
    [SERVISTUTAR]   float NULL DEFAULT 0,
    [TOPLAM]        float NULL DEFAULT 0,
    [YTOPLAM]       float NULL DEFAULT 0,
    [ITOPLAM]       float NULL DEFAULT 0,
    [ONAKIT]        float NULL DEFAULT 0,
    [OKK]           float NULL DEFAULT 0,
    [OTICKET]       float NULL DEFAULT 0,
    [OACIK]         float NULL DEFAULT 0,
    [FKISINO]       nvarchar(1) NULL,
    [FISLI]         bit NULL DEFAULT 1,
    [DIRTY]         smallint NULL DEFAULT 0,
    [KDV]           float NULL DEFAULT 0,
    [MATRAH]        float NULL DEFAULT 0,
    [FISNO]         smallint NULL DEFAULT 0,
    [ODERNO]        nvarchar(50) NULL,
    [ADISYONNO]     nvarchar(15) NULL,
    [FUNVANI]       nvarchar(50) NULL,
    [FADRESI1]      nvarchar(50) NULL,
    [FADRESI2]      nvarchar(50) NULL,
    [FVD]           nvarchar(25) NULL,
    [FVDNO]         nvarchar(25) NULL,
    [FYAZIYLA]      nvarchar(80) NULL,
    [YAZCOUNT]      int NULL DEFAULT 0,
    [KKTURU]        nvarchar(50) NULL,
    [TICKETTURU]    nvarchar(50) NULL,
    [OTICKET2]      float NULL DEFAULT 0,
    [OTICKET3]      float NULL DEFAULT 0,
    [OTICKET4]      float NULL DEFAULT 0,
    [DTURU]         nvarchar(15) NULL,
    [DTOPLAM]       float NULL DEFAULT 0,
    [VPARA]         float NULL DEFAULT 0,
    [MUSTERIID]     int NULL,
    [MODAADI]       nvarchar(50) NULL
)
GO
CREATE INDEX [IX_ADISYON_DEPKODU_MASANO] ON [dbo].[ADISYON] ([DEPKODU], [MASANO])
GO
CREATE INDEX [IX_ADISYON_TARIH] ON [dbo].[ADISYON] ([TARIH])
GO

-- Bill lines; SIP and YAZ default to 0 because new lines are stored without them.
-- ACIKLAMA is wider than the line grid shows, so appended option names do not fail the post.
CREATE TABLE [dbo].[ADSSATIR] (
    [FISCOUNTER] int NULL,
    [COUNTER]    int IDENTITY (1, 1) NOT NULL CONSTRAINT [PK_ADSSATIR] PRIMARY KEY,
    [URUNKODU]   nvarchar(30) NULL,
    [ACIKLAMA]   nvarchar(100) NULL,
    [ADET]       float NULL DEFAULT 0,
    [BIRIMFIYAT] float NULL DEFAULT 0,
    [TUTAR]      float NULL DEFAULT 0,
    [H]          smallint NULL DEFAULT 0,
    [SIP]        bit NULL DEFAULT 0,
    [YAZ]        bit NULL DEFAULT 0,
    [GARSONKODU] nvarchar(5) NULL,
    [HHOUR]      smallint NULL DEFAULT 0,
    [INDORAN]    float NULL DEFAULT 0,
    [INDID]      nvarchar(200) NULL,
    [GGRUP]      nvarchar(5) NULL,
    [BARKOD]     nvarchar(25) NULL
)
GO
CREATE INDEX [IX_ADSSATIR_FISCOUNTER] ON [dbo].[ADSSATIR] ([FISCOUNTER], [SIP])
GO

------------------------------------------------------------------------------------------------
-- Hotel (written by the front office; the point of sale reads guests and charges folios)
------------------------------------------------------------------------------------------------

-- Guests in the house.
CREATE TABLE [dbo].[CIN] (
    [ODANO]      nvarchar(10) NULL,
    [MADI1]      nvarchar(50) NULL,
    [MADI2]      nvarchar(50) NULL,
    [KNO]        int NULL,
    [CITARIHI]   datetime NULL,
    [COUTTARIHI] datetime NULL,
    [KONAKLAMA]  nvarchar(10) NULL,
    [PAN]        nvarchar(5) NULL,
    [FOLYOIND]   float NULL DEFAULT 0,
    [HLIMITI]    float NULL DEFAULT 0,
    [MKARTNO1]   nvarchar(30) NULL,
    [MKARTNO2]   nvarchar(30) NULL,
    [MKARTNO3]   nvarchar(30) NULL,
    [MKARTNO4]   nvarchar(30) NULL,
    [MKARTNO5]   nvarchar(30) NULL
)
GO
CREATE INDEX [IX_CIN_KNO] ON [dbo].[CIN] ([KNO])
GO
CREATE INDEX [IX_CIN_ODANO] ON [dbo].[CIN] ([ODANO])
GO

-- Folio lines.
CREATE TABLE [dbo].[FOLYOISL] (
    [GELIRGRUBU] nvarchar(5) NULL,
    [DEPT]       nvarchar(15) NULL,
    [TARIH]      datetime NULL,
    [FOLYONO]    int NULL,
    [KISINO]     nvarchar(2) NULL,
    [BORC]       float NULL DEFAULT 0,
    [ADISYON]    int NULL,
    [SAAT]       datetime NULL,
    [YETKILI]    nvarchar(5) NULL,
    [YIYECEK]    float NULL DEFAULT 0,
    [ICECEK]     float NULL DEFAULT 0
)
GO
CREATE INDEX [IX_FOLYOISL_FOLYONO] ON [dbo].[FOLYOISL] ([FOLYONO])
GO
CREATE INDEX [IX_FOLYOISL_ADISYON] ON [dbo].[FOLYOISL] ([ADISYON])
GO
