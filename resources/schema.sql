-- Schema of velmar.mdb, the database of 珀澜合同管理系统.
-- Tables are linked by text values (htbh, category and list names), not by foreign keys.

-- contracts, one row per contract
CREATE TABLE pactinfo (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htbh        TEXT DEFAULT '',
    htmc        TEXT DEFAULT '',
    htfl        TEXT DEFAULT '',
    ssxm        TEXT DEFAULT '',
    htxs        TEXT DEFAULT '',
    htzxfs      TEXT DEFAULT '',
    sfklx       TEXT DEFAULT '',
    htje        DECIMAL(18,4) DEFAULT 0,
    jsfs        TEXT DEFAULT '',
    money_type  TEXT DEFAULT '',
    zrbm        TEXT DEFAULT '',
    zrr         TEXT DEFAULT '',
    htbd        TEXT DEFAULT '',
    htqdrq      CHAR(10) DEFAULT '',
    start_date  CHAR(10) DEFAULT '',
    end_date    CHAR(10) DEFAULT '',
    htzynr      TEXT DEFAULT '',
    htycqk      TEXT DEFAULT '',
    zdy1        TEXT DEFAULT '',
    zdy2        TEXT DEFAULT '',
    zdy3        TEXT DEFAULT '',
    zdy4        TEXT DEFAULT '',
    zdy5        TEXT DEFAULT '',
    zdy6        TEXT DEFAULT '',
    htjf        TEXT DEFAULT '',
    htjf_fzr    TEXT DEFAULT '',
    htyf        TEXT DEFAULT '',
    htyf_fzr    TEXT DEFAULT '',
    htzt        TEXT DEFAULT '',
    dzhtlj      TEXT DEFAULT '',
    swhtwz      TEXT DEFAULT '',
    htsfgd      BOOLEAN NOT NULL DEFAULT 0,  -- archived: the integer 1 or 0
    ywy         TEXT DEFAULT '',
    htlrrq      CHAR(10) DEFAULT '',
    lrr         TEXT DEFAULT '',
    xgr         TEXT DEFAULT '',
    htxgrq      CHAR(10) DEFAULT '',
    bz          TEXT DEFAULT ''
);

-- payment records of a contract, linked by htbh
CREATE TABLE sfkjl (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htbh        TEXT DEFAULT '',
    sfbh        TEXT DEFAULT '',
    fpje        DECIMAL(18,4) DEFAULT 0,
    sjje        DECIMAL(18,4) DEFAULT 0,
    jsfs        TEXT DEFAULT '',
    sfrq        CHAR(10) DEFAULT '',
    lrr         TEXT DEFAULT '',
    lrrq        CHAR(10) DEFAULT '',
    xgr         TEXT DEFAULT '',
    xgrq        CHAR(10) DEFAULT '',
    bz          TEXT DEFAULT ''
);

-- execution records of a contract, linked by htbh
CREATE TABLE htzxqk (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htbh        TEXT DEFAULT '',
    rq          CHAR(10) DEFAULT '',
    zrr         TEXT DEFAULT '',
    zxjd        TEXT DEFAULT '',
    htzxqksm    TEXT DEFAULT '',
    lrr         TEXT DEFAULT '',
    lrrq        CHAR(10) DEFAULT '',
    xgr         TEXT DEFAULT '',
    xgrq        CHAR(10) DEFAULT ''
);

-- breach records of a contract, linked by htbh
CREATE TABLE htwyqk (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htbh        TEXT DEFAULT '',
    wybh        TEXT DEFAULT '',
    dfdsr       TEXT DEFAULT '',
    htjd        TEXT DEFAULT '',
    wyje        DECIMAL(18,4) DEFAULT 0,
    wyyy        TEXT DEFAULT '',
    clcx        TEXT DEFAULT '',
    cljg        TEXT DEFAULT '',
    wyksrq      CHAR(10) DEFAULT '',
    wyjsrq      CHAR(10) DEFAULT '',
    lrr         TEXT DEFAULT '',
    lrrq        CHAR(10) DEFAULT '',
    xgr         TEXT DEFAULT '',
    xgrq        CHAR(10) DEFAULT '',
    bz          TEXT DEFAULT ''
);

-- claim records of a contract, linked by htbh
CREATE TABLE htspqk (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htbh        TEXT DEFAULT '',
    spbh        TEXT DEFAULT '',
    sprq        CHAR(10) DEFAULT '',
    spyj        TEXT DEFAULT '',
    spyy        TEXT DEFAULT '',
    spfs        TEXT DEFAULT '',
    spje        DECIMAL(18,4) DEFAULT 0,
    lrr         TEXT DEFAULT '',
    lrrq        CHAR(10) DEFAULT '',
    xgr         TEXT DEFAULT '',
    xgrq        CHAR(10) DEFAULT '',
    bz          TEXT DEFAULT ''
);

-- change records of a contract, linked by htbh
CREATE TABLE htbgqk (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htbh        TEXT DEFAULT '',
    bgbh        TEXT DEFAULT '',
    bgxm        TEXT DEFAULT '',
    bgq         TEXT DEFAULT '',
    bgh         TEXT DEFAULT '',
    bgsm        TEXT DEFAULT '',
    sqr         TEXT DEFAULT '',
    sqrq        CHAR(10) DEFAULT '',
    bgrq        CHAR(10) DEFAULT '',
    pzr         TEXT DEFAULT '',
    pzrq        CHAR(10) DEFAULT '',
    lrr         TEXT DEFAULT '',
    lrrq        CHAR(10) DEFAULT '',
    xgr         TEXT DEFAULT '',
    xgrq        CHAR(10) DEFAULT '',
    bz          TEXT DEFAULT ''
);

-- notices with a reminder period
CREATE TABLE tongzhi (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    tzbh        TEXT DEFAULT '',
    tzmc        TEXT DEFAULT '',
    tznr        TEXT DEFAULT '',
    tzry        TEXT DEFAULT '',
    zycd        TEXT DEFAULT '',
    tznb        TEXT DEFAULT '',
    kstx_date   CHAR(10) DEFAULT '',
    jstx_date   CHAR(10) DEFAULT '',
    bz          TEXT DEFAULT '',
    lrr         TEXT DEFAULT '',
    lrrq        CHAR(10) DEFAULT '',
    xgr         TEXT DEFAULT '',
    xgrq        CHAR(10) DEFAULT ''
);

-- category trees: the program assigns id (largest id + 1); pid -1 marks the root
CREATE TABLE htfl (
    id          INTEGER PRIMARY KEY,
    pid         INTEGER,
    htfl_name   TEXT DEFAULT '',
    pyjm        TEXT DEFAULT ''
);

CREATE TABLE xmgl (
    id          INTEGER PRIMARY KEY,
    pid         INTEGER,
    xm_name     TEXT DEFAULT '',
    pyjm        TEXT DEFAULT ''
);

CREATE TABLE dwfl (
    id          INTEGER PRIMARY KEY,
    pid         INTEGER,
    fl_name     TEXT DEFAULT '',
    pyjm        TEXT DEFAULT ''
);

-- counterparties; lbid is the id of the category in dwfl (NULL when an import finds none)
CREATE TABLE wldwzl (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    dwbh        TEXT DEFAULT '',
    dwmc        TEXT DEFAULT '',
    lbid        INTEGER,
    flmc        TEXT DEFAULT '',
    pyjm        TEXT DEFAULT '',
    lxr         TEXT DEFAULT '',
    lxdh        TEXT DEFAULT '',
    lxcz        TEXT DEFAULT '',
    mobile      TEXT DEFAULT '',
    lxdz        TEXT DEFAULT '',
    yzbm        TEXT DEFAULT '',
    khyh        TEXT DEFAULT '',
    yhzh        TEXT DEFAULT '',
    sh          TEXT DEFAULT '',
    gsfr        TEXT DEFAULT '',
    dzyj        TEXT DEFAULT '',
    bz          TEXT DEFAULT ''
);

-- flat reference lists
CREATE TABLE htztset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htzt        TEXT DEFAULT ''
);

CREATE TABLE htxsset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    xsmc        TEXT DEFAULT ''
);

CREATE TABLE htzxfsset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    htzxfs      TEXT DEFAULT ''
);

CREATE TABLE jsfsset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    jsfs        TEXT DEFAULT ''
);

CREATE TABLE moneytypeset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    moneytype   TEXT DEFAULT ''
);

CREATE TABLE departset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    departname  TEXT DEFAULT '',
    pyjm        TEXT DEFAULT ''
);

CREATE TABLE zrrset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    zrr         TEXT DEFAULT '',
    pyjm        TEXT DEFAULT ''
);

CREATE TABLE ywyset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    ywy         TEXT DEFAULT '',
    pyjm        TEXT DEFAULT ''
);

-- postcodes and telephone area codes by province and city
CREATE TABLE ybqh (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    province    TEXT DEFAULT '',
    city        TEXT DEFAULT '',
    tel_id      TEXT DEFAULT '',
    post_id     TEXT DEFAULT ''
);

-- operators and their enciphered passwords; the 73 right columns are appended by the build tool
CREATE TABLE operator (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    czy         TEXT NOT NULL,
    pass        TEXT DEFAULT ''
);

-- the single settings row
CREATE TABLE baseset (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    softname            TEXT DEFAULT '',
    gs_name             TEXT DEFAULT '',
    gs_fr               TEXT DEFAULT '',
    gs_dh               TEXT DEFAULT '',
    gs_dz               TEXT DEFAULT '',
    wldwid_length       INTEGER,
    httx_alert          BOOLEAN NOT NULL DEFAULT 0,
    httx_days           INTEGER DEFAULT 0,
    BackPath            TEXT DEFAULT '',
    LastBackDate        CHAR(19) DEFAULT '',
    main_treeview_width INTEGER,
    HTID_Add            BOOLEAN NOT NULL DEFAULT 0,
    SFKID_Add           BOOLEAN NOT NULL DEFAULT 0,
    HtbgID_Add          BOOLEAN NOT NULL DEFAULT 0,
    HtwyID_Add          BOOLEAN NOT NULL DEFAULT 0,
    HtspID_Add          BOOLEAN NOT NULL DEFAULT 0,
    TZID_Add            BOOLEAN NOT NULL DEFAULT 0
);

-- columns of the main contract grid: caption, visibility, width and position
CREATE TABLE fieldshow (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    field       TEXT DEFAULT '',
    f_name      TEXT DEFAULT '',
    is_show     BOOLEAN NOT NULL DEFAULT 0,
    f_width     INTEGER DEFAULT 0,
    index_id    INTEGER
);

-- captions of the six custom contract fields zdy1 to zdy6
CREATE TABLE zdsz (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    zd          TEXT DEFAULT '',
    old_name    TEXT DEFAULT '',
    new_name    TEXT DEFAULT ''
);

CREATE UNIQUE INDEX idx_pactinfo_htbh ON pactinfo(htbh);
CREATE UNIQUE INDEX idx_operator_czy ON operator(czy);

CREATE INDEX idx_sfkjl_htbh ON sfkjl(htbh);
CREATE INDEX idx_htzxqk_htbh ON htzxqk(htbh);
CREATE INDEX idx_htwyqk_htbh ON htwyqk(htbh);
CREATE INDEX idx_htspqk_htbh ON htspqk(htbh);
CREATE INDEX idx_htbgqk_htbh ON htbgqk(htbh);
-- the dates the reminder window reads
CREATE INDEX idx_pactinfo_start_date ON pactinfo(start_date);
CREATE INDEX idx_pactinfo_end_date ON pactinfo(end_date);
CREATE INDEX idx_tongzhi_kstx_date ON tongzhi(kstx_date);
