-- Ledgora database schema, SQLite edition.
-- Reached through the SQLite3 ODBC driver (libsqliteodbc).
-- Load with:  sqlite3 ledgora.db < db/sqlite/schema.sql
-- The PostgreSQL edition (db/postgres/schema.sql) has the same tables,
-- columns, indexes and seed rows. Keep the two files in step.
--
-- Conventions
--   * Names are unquoted and spelled exactly as the program spells them
--     (VehicalTbl, InterSateTaxNo, ChasisNo ...). Never quote them.
--   * Every master and document-header table has an integer entry key that
--     the database assigns (INTEGER PRIMARY KEY AUTOINCREMENT here). The
--     program never writes it on insert.
--   * Line tables (bill lines, voucher bank and bill rows) get a surrogate
--     key DetailENum of their own, so that every table has a primary key.
--     The program links a line to its header by the header key only.
--   * No foreign keys: the program removes lines, then the header, itself.
--   * Text compares without regard to letter case (COLLATE NOCASE), as the
--     program expects for names, codes and registers. NOCASE folds ASCII
--     letters only. UserTable.Password is the one case-sensitive column.
--   * Amounts, quantities, rates and balances are DOUBLE. Document and
--     voucher numbers are INTEGER. Dates are DATE, except the sales bill
--     date, which carries a time of day (TIMESTAMP).
--   * Columns have no defaults and allow NULL: a writer that leaves a column
--     out leaves it empty, and every reader copes with an empty column.
--   * Statements end with a semicolon at the end of a line, and the whole
--     script can be run again on an existing database without harm.

-- ---------------------------------------------------------------------
-- Company profile: one row per company, joined to documents by CompanyCode.
-- Read by the report commands for headings. No window writes it.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS CompanyTbl (
    EntryNo         INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyCode     VARCHAR(20)  COLLATE NOCASE NOT NULL,
    Companyname     VARCHAR(100) COLLATE NOCASE,
    CompanyAddress  VARCHAR(255) COLLATE NOCASE,
    PhoneNo         VARCHAR(50)  COLLATE NOCASE,
    MobileNo        VARCHAR(50)  COLLATE NOCASE,
    FaxNo           VARCHAR(50)  COLLATE NOCASE,
    EmailId         VARCHAR(100) COLLATE NOCASE,
    WebSite         VARCHAR(100) COLLATE NOCASE,
    STNo            VARCHAR(50)  COLLATE NOCASE,
    VatNo           VARCHAR(50)  COLLATE NOCASE,
    TinNo           VARCHAR(50)  COLLATE NOCASE,
    InterSateTaxNo  VARCHAR(50)  COLLATE NOCASE,
    LogoPath        VARCHAR(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_CompanyTbl_CompanyCode ON CompanyTbl (CompanyCode);

-- ---------------------------------------------------------------------
-- Login users. Password holds the salted hash string (Argon2id encoded
-- form), compared in code, so the column is case-sensitive.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS UserTable (
    EntryNo      INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName     VARCHAR(100) COLLATE NOCASE,
    Password     VARCHAR(255),
    UserType     VARCHAR(50)  COLLATE NOCASE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_UserTable_UserName ON UserTable (UserName);
CREATE INDEX IF NOT EXISTS ix_UserTable_Company_UserName ON UserTable (CompanyCode, UserName);

-- ---------------------------------------------------------------------
-- Department names offered by the sign-in window. No window writes it.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS DeptTbl (
    DeptENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    DeptType  VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_DeptTbl_DeptType ON DeptTbl (DeptType);

-- ---------------------------------------------------------------------
-- The open business day: exactly one row, rewritten by the day close.
-- The program never inserts it, so it is seeded below.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS OpenDayTbl (
    OpenDayENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    OpenDay      DATE
);

-- ---------------------------------------------------------------------
-- Customers. Documents refer to a customer by CustName (text), never by key.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS CustomerTbl (
    CustENum     INTEGER PRIMARY KEY AUTOINCREMENT,
    CustName     VARCHAR(100) COLLATE NOCASE,
    BillTo       VARCHAR(100) COLLATE NOCASE,
    Address      VARCHAR(255) COLLATE NOCASE,
    City         VARCHAR(100) COLLATE NOCASE,
    PhoneNo      VARCHAR(50)  COLLATE NOCASE,
    FaxNo        VARCHAR(50)  COLLATE NOCASE,
    EmailId      VARCHAR(100) COLLATE NOCASE,
    RefName      VARCHAR(100) COLLATE NOCASE,
    MobileNo     VARCHAR(50)  COLLATE NOCASE,
    ServiceTax   DOUBLE,
    Discount     DOUBLE,
    OpBal        DOUBLE,
    BirthDate    DATE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_CustomerTbl_CustName ON CustomerTbl (CustName);
CREATE INDEX IF NOT EXISTS ix_CustomerTbl_Company_CustName ON CustomerTbl (CompanyCode, CustName);
CREATE INDEX IF NOT EXISTS ix_CustomerTbl_Company_BirthDate ON CustomerTbl (CompanyCode, BirthDate);

-- ---------------------------------------------------------------------
-- Suppliers. The supplier-order quick add writes a row with only the name,
-- the blank contact fields, ServiceTax and Discount.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS SupplierTbl (
    SuppENum     INTEGER PRIMARY KEY AUTOINCREMENT,
    SuppName     VARCHAR(100) COLLATE NOCASE,
    BillTo       VARCHAR(100) COLLATE NOCASE,
    Address      VARCHAR(255) COLLATE NOCASE,
    City         VARCHAR(100) COLLATE NOCASE,
    PhoneNo      VARCHAR(50)  COLLATE NOCASE,
    FaxNo        VARCHAR(50)  COLLATE NOCASE,
    EmailId      VARCHAR(100) COLLATE NOCASE,
    RefName      VARCHAR(100) COLLATE NOCASE,
    MobileNo     VARCHAR(50)  COLLATE NOCASE,
    STNo         VARCHAR(50)  COLLATE NOCASE,
    VATNo        VARCHAR(50)  COLLATE NOCASE,
    BankACNO     VARCHAR(50)  COLLATE NOCASE,
    OpBal        DOUBLE,
    ServiceTax   DOUBLE,
    Discount     DOUBLE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_SupplierTbl_SuppName ON SupplierTbl (SuppName);
CREATE INDEX IF NOT EXISTS ix_SupplierTbl_Company_SuppName ON SupplierTbl (CompanyCode, SuppName);

-- ---------------------------------------------------------------------
-- Employees. LeavingDate empty marks an employee who has not left.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS EmployeeTbl (
    EmpEnum         INTEGER PRIMARY KEY AUTOINCREMENT,
    EmpName         VARCHAR(100) COLLATE NOCASE,
    EmpDesignation  VARCHAR(50)  COLLATE NOCASE,
    Address         VARCHAR(255) COLLATE NOCASE,
    City            VARCHAR(100) COLLATE NOCASE,
    PhoneNo         VARCHAR(50)  COLLATE NOCASE,
    MobileNO        VARCHAR(50)  COLLATE NOCASE,
    EmailId         VARCHAR(100) COLLATE NOCASE,
    Salary          DOUBLE,
    JoinDate        DATE,
    LeavingDate     DATE,
    CompanyCode     VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_EmployeeTbl_Company_EmpName ON EmployeeTbl (CompanyCode, EmpName);

-- ---------------------------------------------------------------------
-- Items on sale (menu items). ProdCode is the barcode. MRP is the rate
-- that bills and orders take, Coast the "Sale Rate".
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS CustomerProductList (
    ProdENum     INTEGER PRIMARY KEY AUTOINCREMENT,
    ProdCode     VARCHAR(50)  COLLATE NOCASE,
    ProdName     VARCHAR(100) COLLATE NOCASE,
    ProdType     VARCHAR(100) COLLATE NOCASE,
    Location     VARCHAR(50)  COLLATE NOCASE,
    NDP          DOUBLE,
    MRP          DOUBLE,
    Coast        DOUBLE,
    OpStock      DOUBLE,
    ReOrder      DOUBLE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_CustomerProductList_ProdCode ON CustomerProductList (ProdCode);
CREATE INDEX IF NOT EXISTS ix_CustomerProductList_ProdName ON CustomerProductList (ProdName);
-- The company's items in name order with their codes: the description search reads them
-- in this order and tests name and code on the index alone.
CREATE INDEX IF NOT EXISTS ix_CustomerProductList_Company_ProdName_Code ON CustomerProductList (CompanyCode, ProdName, ProdCode);
CREATE INDEX IF NOT EXISTS ix_CustomerProductList_Company_ProdCode ON CustomerProductList (CompanyCode, ProdCode);

-- ---------------------------------------------------------------------
-- Item types (categories), referred to by name from the item tables.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS ProductTypeTbl (
    ProdTypeENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    ProdType      VARCHAR(100) COLLATE NOCASE,
    CompanyCode   VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_ProductTypeTbl_ProdType ON ProductTypeTbl (ProdType);
CREATE INDEX IF NOT EXISTS ix_ProductTypeTbl_Company_ProdType ON ProductTypeTbl (CompanyCode, ProdType);

-- ---------------------------------------------------------------------
-- Restaurant tables. Table orders carry the table's name in SONo.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS tableTbl (
    TblEntryNo   INTEGER PRIMARY KEY AUTOINCREMENT,
    TableName    VARCHAR(100) COLLATE NOCASE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_tableTbl_TableName ON tableTbl (TableName);
CREATE INDEX IF NOT EXISTS ix_tableTbl_Company_TableName ON tableTbl (CompanyCode, TableName);

-- ---------------------------------------------------------------------
-- Sales bills and table orders: one header per bill, lines keyed by
-- SalesENum. Counter bills and table orders share the numbering series
-- (RegisterName, DocNo) over all companies, "Sales Register" for both.
-- A bill number is unique within its register: the unique index keeps two
-- workstations from storing the same number at once, and the window maps a
-- refusal to its duplicate message.
-- HDiscount, SONo (the table name) and TableStatus belong to table orders.
-- RegNo, DisAmt, NetAmt, PaidAmt and BalAmt are read by reports only.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS Sales_Header_Tbl (
    SalesENum     INTEGER PRIMARY KEY AUTOINCREMENT,
    SalesEDate    DATE,
    CompanyCode   VARCHAR(20)  COLLATE NOCASE,
    RegisterName  VARCHAR(100) COLLATE NOCASE,
    CustName      VARCHAR(100) COLLATE NOCASE,
    ChallanNo     VARCHAR(50)  COLLATE NOCASE,
    ChallanDate   DATE,
    BillNo        VARCHAR(50)  COLLATE NOCASE,
    BillDate      TIMESTAMP,
    BillAmt       DOUBLE,
    DocNo         INTEGER,
    SalesRemark   VARCHAR(255) COLLATE NOCASE,
    PaymentMode   VARCHAR(50)  COLLATE NOCASE,
    Balance       DOUBLE,
    Advance       DOUBLE,
    Discount      DOUBLE,
    HDiscount     DOUBLE,
    SONo          VARCHAR(100) COLLATE NOCASE,
    TableStatus   VARCHAR(20)  COLLATE NOCASE,
    RegNo         VARCHAR(50)  COLLATE NOCASE,
    DisAmt        DOUBLE,
    NetAmt        DOUBLE,
    PaidAmt       DOUBLE,
    BalAmt        DOUBLE
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Sales_Header_Register_DocNo ON Sales_Header_Tbl (RegisterName, DocNo);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_Company_DocNo ON Sales_Header_Tbl (CompanyCode, DocNo);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_Company_ChallanDate ON Sales_Header_Tbl (CompanyCode, ChallanDate);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_BillDate ON Sales_Header_Tbl (BillDate);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_SONo_TableStatus ON Sales_Header_Tbl (SONo, TableStatus);

CREATE TABLE IF NOT EXISTS Sales_Details_Tbl (
    DetailENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    SalesENum   INTEGER,
    ProdSrNo    VARCHAR(10)  COLLATE NOCASE,
    ProdCode    VARCHAR(50)  COLLATE NOCASE,
    ProdName    VARCHAR(100) COLLATE NOCASE,
    ProdQty     DOUBLE,
    ProdRate    DOUBLE,
    ProdDisVal  DOUBLE,
    ProdTaxVal  DOUBLE,
    ProdAmt     DOUBLE,
    Narration   VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_Sales_Details_SalesENum ON Sales_Details_Tbl (SalesENum, ProdSrNo);

-- ---------------------------------------------------------------------
-- Purchase bills: one header per supplier bill, lines keyed by
-- PurchaseENum. The window numbers bills within RegisterName over all
-- companies and does not prevent two bills sharing a number, so the
-- (RegisterName, DocNo) index is NOT unique either.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS Purchase_Header_Tbl (
    PurchaseENum   INTEGER PRIMARY KEY AUTOINCREMENT,
    PurchaseEDate  DATE,
    CompanyCode    VARCHAR(20)  COLLATE NOCASE,
    RegisterName   VARCHAR(100) COLLATE NOCASE,
    SuppName       VARCHAR(100) COLLATE NOCASE,
    ChallanNo      VARCHAR(50)  COLLATE NOCASE,
    ChallanDate    DATE,
    BillNo         VARCHAR(50)  COLLATE NOCASE,
    BillDate       DATE,
    BillAmt        DOUBLE,
    DocNo          INTEGER
);
CREATE INDEX IF NOT EXISTS ix_Purchase_Header_Register_DocNo ON Purchase_Header_Tbl (RegisterName, DocNo);
CREATE INDEX IF NOT EXISTS ix_Purchase_Header_Company_Register_DocNo ON Purchase_Header_Tbl (CompanyCode, RegisterName, DocNo);
CREATE INDEX IF NOT EXISTS ix_Purchase_Header_Company_BillNo ON Purchase_Header_Tbl (CompanyCode, BillNo);

CREATE TABLE IF NOT EXISTS Purchase_Details_Tbl (
    DetailENum    INTEGER PRIMARY KEY AUTOINCREMENT,
    PurchaseENum  INTEGER,
    ProdSrNo      VARCHAR(10)  COLLATE NOCASE,
    ProdCode      VARCHAR(50)  COLLATE NOCASE,
    ProdName      VARCHAR(100) COLLATE NOCASE,
    ProdQty       DOUBLE,
    ProdRate      DOUBLE,
    ProdDisVal    DOUBLE,
    ProdTaxVal    DOUBLE,
    ProdAmt       DOUBLE,
    Narration     VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_Purchase_Details_PurchaseENum ON Purchase_Details_Tbl (PurchaseENum, ProdSrNo);

-- ---------------------------------------------------------------------
-- Receipt vouchers: a header per voucher (key RETrackNo), at most one
-- cheque row and at most one settled-bill row beside it. Vouchers are
-- numbered per (CompanyCode, RegisterName). Numbers are not kept unique.
-- REDetailsTbl.BillNo holds a sales bill's DocNo as text.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS REHeaderTbl (
    RETrackNo       INTEGER PRIMARY KEY AUTOINCREMENT,
    RegisterName    VARCHAR(100) COLLATE NOCASE,
    VoucherNo       INTEGER,
    VoucherDate     DATE,
    CustomerName    VARCHAR(100) COLLATE NOCASE,
    ReceivedAmount  DOUBLE,
    Narration       VARCHAR(255) COLLATE NOCASE,
    CompanyCode     VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_REHeader_Company_Register_VoucherNo ON REHeaderTbl (CompanyCode, RegisterName, VoucherNo);

CREATE TABLE IF NOT EXISTS REBankDetailsTbl (
    DetailENum    INTEGER PRIMARY KEY AUTOINCREMENT,
    RETrackNo     INTEGER,
    BankName      VARCHAR(100) COLLATE NOCASE,
    BranchName    VARCHAR(100) COLLATE NOCASE,
    ChequeAmount  DOUBLE,
    InstNo        VARCHAR(50)  COLLATE NOCASE,
    InstDate      DATE,
    CompanyCode   VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_REBankDetails_RETrackNo ON REBankDetailsTbl (RETrackNo);

CREATE TABLE IF NOT EXISTS REDetailsTbl (
    DetailENum   INTEGER PRIMARY KEY AUTOINCREMENT,
    RETrackNo    INTEGER,
    BillNo       VARCHAR(50)  COLLATE NOCASE,
    PaymentAmt   DOUBLE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_REDetails_RETrackNo ON REDetailsTbl (RETrackNo);

-- ---------------------------------------------------------------------
-- Payment vouchers: the same columns as the receipt tables, the supplier
-- in CustomerName, the amount paid in ReceivedAmount, and a purchase
-- bill's BillNo in PYDetailsTbl.BillNo.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS PYHeaderTbl (
    RETrackNo       INTEGER PRIMARY KEY AUTOINCREMENT,
    RegisterName    VARCHAR(100) COLLATE NOCASE,
    VoucherNo       INTEGER,
    VoucherDate     DATE,
    CustomerName    VARCHAR(100) COLLATE NOCASE,
    ReceivedAmount  DOUBLE,
    Narration       VARCHAR(255) COLLATE NOCASE,
    CompanyCode     VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_PYHeader_Company_Register_VoucherNo ON PYHeaderTbl (CompanyCode, RegisterName, VoucherNo);

CREATE TABLE IF NOT EXISTS PYBankDetailsTbl (
    DetailENum    INTEGER PRIMARY KEY AUTOINCREMENT,
    RETrackNo     INTEGER,
    BankName      VARCHAR(100) COLLATE NOCASE,
    BranchName    VARCHAR(100) COLLATE NOCASE,
    ChequeAmount  DOUBLE,
    InstNo        VARCHAR(50)  COLLATE NOCASE,
    InstDate      DATE,
    CompanyCode   VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_PYBankDetails_RETrackNo ON PYBankDetailsTbl (RETrackNo);

CREATE TABLE IF NOT EXISTS PYDetailsTbl (
    DetailENum   INTEGER PRIMARY KEY AUTOINCREMENT,
    RETrackNo    INTEGER,
    BillNo       VARCHAR(50)  COLLATE NOCASE,
    PaymentAmt   DOUBLE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_PYDetails_RETrackNo ON PYDetailsTbl (RETrackNo);

-- ---------------------------------------------------------------------
-- Petty cash: one row per entry, numbered per (CompanyCode, Register),
-- the registers being "Cash Payment" and "Cash Receipt".
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS PettyCashTbl (
    PCEnum       INTEGER PRIMARY KEY AUTOINCREMENT,
    Register     VARCHAR(100) COLLATE NOCASE,
    DocNo        INTEGER,
    PCDate       DATE,
    Narration    VARCHAR(255) COLLATE NOCASE,
    Ledger       VARCHAR(100) COLLATE NOCASE,
    CashToFrom   VARCHAR(100) COLLATE NOCASE,
    Amount       DOUBLE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_PettyCash_Register_DocNo ON PettyCashTbl (Register, DocNo);
CREATE INDEX IF NOT EXISTS ix_PettyCash_Company_Register_DocNo ON PettyCashTbl (CompanyCode, Register, DocNo);

-- ---------------------------------------------------------------------
-- Kitchen order tickets: one header per ticket, lines keyed by POENum.
-- All tickets share one run of PoNo over the whole table.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS PO_Header_Tbl (
    POENum        INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyCode   VARCHAR(20)  COLLATE NOCASE,
    RegisterName  VARCHAR(100) COLLATE NOCASE,
    CustName      VARCHAR(100) COLLATE NOCASE,
    PoAmount      DOUBLE,
    PoNo          INTEGER,
    PoDate        DATE
);
CREATE INDEX IF NOT EXISTS ix_PO_Header_PoNo ON PO_Header_Tbl (PoNo);
CREATE INDEX IF NOT EXISTS ix_PO_Header_Register_PoNo ON PO_Header_Tbl (RegisterName, PoNo);
CREATE INDEX IF NOT EXISTS ix_PO_Header_CompanyCode ON PO_Header_Tbl (CompanyCode);

CREATE TABLE IF NOT EXISTS PO_Details_Tbl (
    DetailENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    POENum      INTEGER,
    ProdSrNo    VARCHAR(10)  COLLATE NOCASE,
    ProdName    VARCHAR(100) COLLATE NOCASE,
    ProdCode    VARCHAR(50)  COLLATE NOCASE,
    ProdQty     DOUBLE,
    ProdRate    DOUBLE,
    ProdAmt     DOUBLE
);
CREATE INDEX IF NOT EXISTS ix_PO_Details_POENum ON PO_Details_Tbl (POENum, ProdSrNo);

-- ---------------------------------------------------------------------
-- Orders to suppliers: one header per order, lines keyed by SOENum.
-- Numbered per RegisterName over all companies. Numbers are not kept
-- unique. (Not to be confused with Sales_Header_Tbl.SONo, a table name.)
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS SO_Header_Tbl (
    SOENum        INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyCode   VARCHAR(20)  COLLATE NOCASE,
    SODate        DATE,
    RegisterName  VARCHAR(100) COLLATE NOCASE,
    SuppName      VARCHAR(100) COLLATE NOCASE,
    SOAmt         DOUBLE,
    SONo          INTEGER
);
CREATE INDEX IF NOT EXISTS ix_SO_Header_SONo ON SO_Header_Tbl (SONo);
CREATE INDEX IF NOT EXISTS ix_SO_Header_Register_SONo ON SO_Header_Tbl (RegisterName, SONo);
CREATE INDEX IF NOT EXISTS ix_SO_Header_Company_Register ON SO_Header_Tbl (CompanyCode, RegisterName);

CREATE TABLE IF NOT EXISTS SO_Details_Tbl (
    DetailENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    SOENum      INTEGER,
    ProdSrNo    VARCHAR(10)  COLLATE NOCASE,
    ProdName    VARCHAR(100) COLLATE NOCASE,
    ProdCode    VARCHAR(50)  COLLATE NOCASE,
    ProdQty     DOUBLE,
    ProdRate    DOUBLE,
    ProdAmt     DOUBLE
);
CREATE INDEX IF NOT EXISTS ix_SO_Details_SOENum ON SO_Details_Tbl (SOENum, ProdSrNo);

-- ---------------------------------------------------------------------
-- Supplier products (workshop parts). Narration holds the supplier's
-- name by which the supplier-order window picks that supplier's products.
-- The product window writes ProdENum back unchanged on update, which the
-- key column allows.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS ProductTbl (
    ProdENum     INTEGER PRIMARY KEY AUTOINCREMENT,
    ProdCode     VARCHAR(50)  COLLATE NOCASE,
    ProdName     VARCHAR(100) COLLATE NOCASE,
    ProdType     VARCHAR(100) COLLATE NOCASE,
    Location     VARCHAR(50)  COLLATE NOCASE,
    NDP          DOUBLE,
    MRP          DOUBLE,
    Coast        DOUBLE,
    OpStock      DOUBLE,
    ReOrder      DOUBLE,
    CompanyCode  VARCHAR(20)  COLLATE NOCASE,
    Narration    VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_ProductTbl_ProdCode ON ProductTbl (ProdCode);
CREATE INDEX IF NOT EXISTS ix_ProductTbl_ProdName ON ProductTbl (ProdName);
CREATE INDEX IF NOT EXISTS ix_ProductTbl_Company_ProdCode ON ProductTbl (CompanyCode, ProdCode);
CREATE INDEX IF NOT EXISTS ix_ProductTbl_Company_ProdName ON ProductTbl (CompanyCode, ProdName);
CREATE INDEX IF NOT EXISTS ix_ProductTbl_Narration ON ProductTbl (Narration);

-- ---------------------------------------------------------------------
-- Workshop: vehicles, vehicle models and jobs. These tables carry no
-- CompanyCode: every company shares them.
-- ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS VehicalTbl (
    VehicalENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    CustName     VARCHAR(100) COLLATE NOCASE,
    VehicalName  VARCHAR(100) COLLATE NOCASE,
    RegNo        VARCHAR(50)  COLLATE NOCASE,
    EngNo        VARCHAR(50)  COLLATE NOCASE,
    VinNo        VARCHAR(50)  COLLATE NOCASE,
    ChasisNo     VARCHAR(50)  COLLATE NOCASE,
    Color        VARCHAR(50)  COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_VehicalTbl_RegNo ON VehicalTbl (RegNo);

CREATE TABLE IF NOT EXISTS VehicalTypeTbl (
    VehicalTypeENum  INTEGER PRIMARY KEY AUTOINCREMENT,
    VehicalName      VARCHAR(100) COLLATE NOCASE,
    Manufacturer     VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_VehicalTypeTbl_VehicalName ON VehicalTypeTbl (VehicalName);

CREATE TABLE IF NOT EXISTS JobTbl (
    JobENum    INTEGER PRIMARY KEY AUTOINCREMENT,
    JobCode    VARCHAR(50)  COLLATE NOCASE,
    JobDesc    VARCHAR(255) COLLATE NOCASE,
    JobType    VARCHAR(50)  COLLATE NOCASE,
    Amount     DOUBLE,
    Narration  VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ix_JobTbl_JobCode ON JobTbl (JobCode);
CREATE INDEX IF NOT EXISTS ix_JobTbl_JobDesc ON JobTbl (JobDesc);

-- ---------------------------------------------------------------------
-- Seed rows. Each insert adds its row only when it is missing, so running
-- the script again adds nothing. No users: the setup script creates the
-- first administrator.
-- ---------------------------------------------------------------------
INSERT INTO OpenDayTbl (OpenDay)
SELECT CURRENT_DATE
WHERE NOT EXISTS (SELECT 1 FROM OpenDayTbl);

-- No CompanyTbl row: orbisk-firstadmin writes the shop's own profile.

INSERT INTO DeptTbl (DeptType)
SELECT 'Counter Sales'
WHERE NOT EXISTS (SELECT 1 FROM DeptTbl WHERE DeptType = 'Counter Sales');

INSERT INTO DeptTbl (DeptType)
SELECT 'Restaurant'
WHERE NOT EXISTS (SELECT 1 FROM DeptTbl WHERE DeptType = 'Restaurant');

-- ---------------------------------------------------------------------
-- Look-up indexes of the lists.
-- A bill is found by its number over every register and company.
-- The product list finds an item by any part of its name or code: a
-- trigram index over both (FTS5, SQLite 3.34 or later), read through the
-- item table's own rows and kept in step with them by the triggers below.
-- ---------------------------------------------------------------------
CREATE INDEX IF NOT EXISTS ix_Sales_Header_DocNo ON Sales_Header_Tbl (DocNo);

-- What the windows and reports ask for, so that a list or a day's report
-- reads what it shows whatever the shop holds. A list reads on by its
-- order and then the row's key (which an SQLite index holds at its end):
-- the date-span reports read the company's bills of the days asked; a
-- customer's bills in number order (the receipt's bill list); a
-- customer's bills by date and by entry (the customer-wise sales prints);
-- the table orders by table (open ones, and all); the receipts and
-- payments of the company in entry order; the company's items in entry
-- order (the product list as it opens, and the supplier products' list)
-- and their types (the product-wise
-- report's list); a supplier's bills in number order (the payment's bill
-- list).
CREATE INDEX IF NOT EXISTS ix_Sales_Header_Company_BillDate ON Sales_Header_Tbl (CompanyCode, BillDate);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_Company_CustName_DocNo ON Sales_Header_Tbl (CompanyCode, CustName, DocNo);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_CustName_BillDate ON Sales_Header_Tbl (CustName, BillDate);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_CustName ON Sales_Header_Tbl (CustName);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_SONo ON Sales_Header_Tbl (SONo);
CREATE INDEX IF NOT EXISTS ix_Sales_Header_TableStatus_SONo ON Sales_Header_Tbl (TableStatus, SONo);
CREATE INDEX IF NOT EXISTS ix_REHeader_Company_RETrackNo ON REHeaderTbl (CompanyCode, RETrackNo);
CREATE INDEX IF NOT EXISTS ix_PYHeader_Company_RETrackNo ON PYHeaderTbl (CompanyCode, RETrackNo);
CREATE INDEX IF NOT EXISTS ix_CustomerProductList_Company_ProdENum ON CustomerProductList (CompanyCode, ProdENum);
CREATE INDEX IF NOT EXISTS ix_ProductTbl_Company_ProdENum ON ProductTbl (CompanyCode, ProdENum);
CREATE INDEX IF NOT EXISTS ix_CustomerProductList_Company_ProdType ON CustomerProductList (CompanyCode, ProdType);
CREATE INDEX IF NOT EXISTS ix_Purchase_Header_Company_SuppName_DocNo ON Purchase_Header_Tbl (CompanyCode, SuppName, DocNo);

CREATE VIRTUAL TABLE IF NOT EXISTS ProductSearch USING fts5(
    ProdName, ProdCode,
    content='CustomerProductList', content_rowid='ProdENum', tokenize='trigram'
);

CREATE TRIGGER IF NOT EXISTS tr_ProductSearch_insert AFTER INSERT ON CustomerProductList BEGIN
    INSERT INTO ProductSearch (rowid, ProdName, ProdCode) VALUES (new.ProdENum, new.ProdName, new.ProdCode);
END;

CREATE TRIGGER IF NOT EXISTS tr_ProductSearch_delete AFTER DELETE ON CustomerProductList BEGIN
    INSERT INTO ProductSearch (ProductSearch, rowid, ProdName, ProdCode) VALUES ('delete', old.ProdENum, old.ProdName, old.ProdCode);
END;

CREATE TRIGGER IF NOT EXISTS tr_ProductSearch_update AFTER UPDATE OF ProdName, ProdCode, ProdENum ON CustomerProductList BEGIN
    INSERT INTO ProductSearch (ProductSearch, rowid, ProdName, ProdCode) VALUES ('delete', old.ProdENum, old.ProdName, old.ProdCode);
    INSERT INTO ProductSearch (rowid, ProdName, ProdCode) VALUES (new.ProdENum, new.ProdName, new.ProdCode);
END;

-- Items stored before the index existed are taken in (instant on an empty table).
INSERT INTO ProductSearch (ProductSearch) VALUES ('rebuild');

-- ---------------------------------------------------------------------
-- The workshop's names that one row only may carry (letter case ignored,
-- as the columns compare): a supplier product's code and its name each
-- within the company, a vehicle's registration number, a vehicle model's
-- name, a job's code and its description over the whole table. The
-- windows test them before they write; these indexes keep two
-- workstations from storing the same one at the same moment.
-- ---------------------------------------------------------------------
CREATE UNIQUE INDEX IF NOT EXISTS ux_ProductTbl_Company_ProdCode ON ProductTbl (CompanyCode, ProdCode);
CREATE UNIQUE INDEX IF NOT EXISTS ux_ProductTbl_Company_ProdName ON ProductTbl (CompanyCode, ProdName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_VehicalTbl_RegNo ON VehicalTbl (RegNo);
CREATE UNIQUE INDEX IF NOT EXISTS ux_VehicalTypeTbl_VehicalName ON VehicalTypeTbl (VehicalName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_JobTbl_JobCode ON JobTbl (JobCode);
CREATE UNIQUE INDEX IF NOT EXISTS ux_JobTbl_JobDesc ON JobTbl (JobDesc);

-- ---------------------------------------------------------------------
-- The masters' names that one row only may carry (letter case ignored, as
-- the columns compare): a customer's, a supplier's, an employee's, an item
-- type's, a restaurant table's and a login user's name and an item's name
-- each within the company, an item's code over the whole item table. The
-- windows test them before they write; these indexes keep two workstations
-- from storing the same one at the same moment, and the window shows its
-- own message.
-- A database made before them gets them when the program connects, where
-- its rows allow it: one that holds a name twice keeps working without
-- that index until the rows are merged (README, "Names held twice").
-- ---------------------------------------------------------------------
CREATE UNIQUE INDEX IF NOT EXISTS ux_CustomerTbl_Company_CustName ON CustomerTbl (CompanyCode, CustName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_SupplierTbl_Company_SuppName ON SupplierTbl (CompanyCode, SuppName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_EmployeeTbl_Company_EmpName ON EmployeeTbl (CompanyCode, EmpName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_CustomerProductList_ProdCode ON CustomerProductList (ProdCode);
CREATE UNIQUE INDEX IF NOT EXISTS ux_CustomerProductList_Company_ProdName ON CustomerProductList (CompanyCode, ProdName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_ProductTypeTbl_Company_ProdType ON ProductTypeTbl (CompanyCode, ProdType);
CREATE UNIQUE INDEX IF NOT EXISTS ux_tableTbl_Company_TableName ON tableTbl (CompanyCode, TableName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_UserTable_Company_UserName ON UserTable (CompanyCode, UserName);
