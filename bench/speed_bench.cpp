// The program beside the raw engine on a register of 100,000 contracts. The raw side
// runs in a process of its own (raw_side.cpp) except the import's, which uses the
// program's workbook reader. Every operation runs several times, the sides taking
// turns; the medians are printed with the machine's load as
//   NAME: program X ms, raw Y ms, ratio Z, load L
// The register is built once (register_file.h, everyday_register.h) and reused; each
// run works on a copy of it. Writes (import, deletion) run inside a transaction that is
// rolled back afterwards, on both sides, so every run starts from the same file.
//
//   build/bench/speed_bench [contracts] [runs] [only operations whose name holds this]
#include "app/databackup.h"
#include "app/database_check.h"
#include "app/database_key.h"
#include "app/login_form.h"
#include "app/settings.h"
#include "app/share.h"
#include "app/store/import_sheet.h"
#include "app/vmdata.h"
#include "followup/httx_pages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/engine_settings.h"
#include "platform/db/money.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/shell/program_folder.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/text/typed_number.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "register/detail_tabs.h"
#include "register/ht_in_excel.h"
#include "register/main.h"
#include "register/search_bar.h"
#include "register/store/search_bar_query.h"
#include "stats/httjfx.h"
#include "stats/payment_summaries.h"
#include "stats/store/count_statement.h"
#include "stats/store/result_statements.h"

#include "bench_start.h"
#include "everyday_register.h"
#include "raw_engine.h"
#include "raw_process.h"
#include "register_file.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>
#include <zip.h>

using namespace polan;

namespace {

using Work = std::function<double()>; // runs once, returns the milliseconds it measured

double millis(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Runs = 5;
const char StartLine[] = "start, log-in click to register shown"; // runs always: the rest needs a start
// A password typed takes about this long, the page check running meanwhile.
constexpr int TypingMs = 400;
QString Only; // when set, only the operations whose name holds it run (for profiling)

void compare(const char *name, const Work &program, const Work &raw, int runs = Runs)
{
    if (!Only.isEmpty() && !QString::fromUtf8(name).contains(Only) && qstrcmp(name, StartLine) != 0)
        return;
    std::vector<double> p, r;
    // Which side runs first alternates: the side that follows another operation can pay
    // for what that one left behind (the heap, the caches), and neither side should pay it always.
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            p.push_back(program());
            r.push_back(raw());
        } else {
            r.push_back(raw());
            p.push_back(program());
        }
    }
    const double mp = median(p), mr = median(r);
    // Short operations keep their digits: a change of the current contract takes a tenth of a millisecond.
    const auto digits = [](double ms) { return ms < 1 ? 3 : 1; };
    std::printf("%s: program %.*f ms, raw %.*f ms, ratio %.2f, load %s\n", name, digits(mp), mp, digits(mr), mr,
                mr > 0 ? mp / mr : 0.0, machineLoad().c_str());
    std::fflush(stdout);
}

qint64 statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0)
            return std::stoll(line.substr(wanted.size()));
    }
    return 0;
}

qint64 residentKiB()
{
    malloc_trim(0);
    return statusKiB("VmRSS");
}

qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double mib(qint64 kib) { return kib / 1024.0; }

// ---- the register --------------------------------------------------------------------

// The everyday register unless POLAN_BENCH_REGISTER=full asks for every column filled.
bool everydayRegister() { return qEnvironmentVariable("POLAN_BENCH_REGISTER") != QLatin1String("full"); }

QString benchRegister(int contracts)
{
    return everydayRegister() ? builtRegister(QStringLiteral("everyday"), contracts, everyday::fill)
                              : registerFile(contracts);
}

// ---- the import workbook -------------------------------------------------------------

QString cellFor(const QString &header, int i)
{
    if (header == QStringLiteral("合同编号"))
        return QStringLiteral("IM-%1").arg(i, 6, 10, QLatin1Char('0'));
    if (header == QStringLiteral("合同金额"))
        return QString::number((i * 7919) % 1000000 / 100.0, 'f', 2);
    if (header == QStringLiteral("合同归档"))
        return i % 2 ? QStringLiteral("是") : QStringLiteral("否");
    if (header == QStringLiteral("收付类型"))
        return i % 2 ? QStringLiteral("收款") : QStringLiteral("付款");
    if (header.endsWith(QStringLiteral("日期")))
        return QDate(2024, 1, 1).addDays(i % 700).toString(QStringLiteral("yyyy-MM-dd"));
    return header + QString::number(i);
}

QString importWorkbook(const QString &folder, int rows)
{
    const QStringList header = sheet::readFirstSheet(QStringLiteral(POLAN_PROGRAM_DIR "/") + ContractTemplateName).header;
    const QString path = folder + QStringLiteral("/import.xlsx");
    sheet::XlsxWriter writer(path);
    for (int c = 0; c < header.size(); ++c)
        writer.writeText(0, c, header[c]);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < header.size(); ++c)
            writer.writeText(r, c, cellFor(header[c], r));
    }
    writer.close();
    return path;
}

// The unpacked size of the workbook's XML parts.
qint64 xmlBytes(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return 0;
    qint64 bytes = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0)
            bytes += qint64(stat.size);
    }
    zip_close(archive);
    return bytes;
}

// ---- raw sides of the writes ----------------------------------------------------------

const QStringList ImportOrder = {"合同编号",     "合同名称",     "合同分类",   "所属项目", "合同形式",   "执行方式",
                                 "收付类型",     "合同金额",     "结算方式",   "货币类型", "责任部门",   "责任人",
                                 "业务员",       "合同标的",     "签订日期",   "开始日期", "结束日期",   "合同主要内容",
                                 "合同异常情况", "合同甲方",     "甲方负责人", "合同乙方", "乙方负责人", "合同状态",
                                 "合同归档",     "实物合同位置", "录入日期",   "录入人",   "修改人",     "修改日期",
                                 "备注"};
const QStringList ImportRequired = {"合同编号", "合同名称", "收付类型", "合同状态",
                                    "合同甲方", "合同乙方", "合同归档", "录入人"};
const QStringList ImportDates = {"签订日期", "开始日期", "结束日期", "录入日期", "修改日期"};

enum class RawKind { Text, Amount, YesNo, Date };

// Per column of ImportOrder, what the raw import reads from it and whether it must be filled.
struct RawColumn
{
    int place = -1; // in the sheet
    RawKind kind = RawKind::Text;
    bool required = false;
};

QVector<RawColumn> rawColumns(const QStringList &header)
{
    QVector<RawColumn> columns;
    for (const QString &name : ImportOrder) {
        RawColumn column{int(header.indexOf(name)), RawKind::Text, ImportRequired.contains(name)};
        if (name == QLatin1String("合同金额"))
            column.kind = RawKind::Amount;
        else if (name == QLatin1String("合同归档"))
            column.kind = RawKind::YesNo;
        else if (ImportDates.contains(name))
            column.kind = RawKind::Date;
        column.required = column.required || name == QLatin1String("录入日期");
        columns.append(column);
    }
    return columns;
}

// A cell stored as the sheet shows it: no error value, no number in a text column that
// lost digits, no text the database would store as another character.
bool storable(const QVariant &cell, RawKind kind)
{
    if (cell.metaType() == QMetaType::fromType<sheet::CellError>())
        return false;
    if (kind == RawKind::Text && cell.typeId() == QMetaType::Double && lostTypedDigits(cell.toDouble()))
        return false;
    return cell.typeId() != QMetaType::QString || cell.toString().isValidUtf16();
}

// One workbook row checked as the program checks it (not an empty row, every cell
// storable, required cells, no quote in the number, the number not stored yet, an
// amount, 是 or 否, dates) and turned into the values written; false when a check fails.
bool checkedRow(const QVector<QVariant> &row, const QVector<RawColumn> &columns, sqlite3_stmt *stored,
                QVector<QVariant> &values)
{
    if (std::all_of(row.begin(), row.end(), [](const QVariant &cell) {
            return !cell.isValid() || (cell.typeId() == QMetaType::QString && trimmedEntry(cell.toString()).isEmpty());
        }))
        return false;
    values.resize(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        const QVariant &cell = row.value(columns[c].place);
        if (!storable(cell, columns[c].kind))
            return false;
        const QString text = importedText(cell);
        if (columns[c].required && text.isEmpty())
            return false;
        bool ok = true;
        switch (columns[c].kind) {
        case RawKind::Text:
            values[c] = text;
            break;
        case RawKind::Amount: { // as an amount box reads it
            const QString plain = normalizedNumber(text);
            ok = numberFault(plain, NumberKind::Amount).isEmpty();
            values[c] = ok ? db::Money::fromText(plain, &ok).toDouble() : 0.0;
            break;
        }
        case RawKind::YesNo:
            ok = text == QLatin1String("是") || text == QLatin1String("否");
            values[c] = text == QLatin1String("是") ? 1 : 0;
            break;
        case RawKind::Date: {
            const QDate date = readTypedDate(text);
            ok = text.isEmpty() || date.isValid();
            values[c] = storedDateText(date);
        }
        }
        if (!ok)
            return false;
    }
    const QString number = values[0].toString();
    if (number.contains(QLatin1Char('\'')))
        return false;
    RawEngine::bind(stored, 1, number);
    const bool known = RawEngine::step(stored) == SQLITE_ROW && sqlite3_column_int64(stored, 0) > 0;
    sqlite3_reset(stored);
    return !known;
}

// The import's raw side: the program's workbook reader, the same checks, prepared
// inserts, and each new row read back as the register gets it.
int rawImport(RawEngine &raw, const QString &workbook)
{
    const sheet::FirstSheet sheet = sheet::readFirstSheet(workbook);
    const QVector<RawColumn> columns = rawColumns(sheet.header);
    QStringList marks(ImportOrder.size(), QStringLiteral("?"));
    sqlite3_stmt *stored = raw.prepare(QStringLiteral("select count(htbh) from pactinfo where htbh=?"));
    sqlite3_stmt *insert = raw.prepare(
        QStringLiteral(
            "INSERT INTO pactinfo (htbh,htmc,htfl,ssxm,htxs,htzxfs,sfklx,htje,jsfs,money_type,zrbm,zrr,ywy,htbd,"
            "htqdrq,start_date,end_date,htzynr,htycqk,htjf,htjf_fzr,htyf,htyf_fzr,htzt,htsfgd,swhtwz,htlrrq,lrr,xgr,"
            "htxgrq,bz) VALUES (%1)")
            .arg(marks.join(QLatin1Char(','))));
    sqlite3_stmt *readBack = raw.prepare(QStringLiteral("select * from pactinfo where rowid=?"));
    QVector<QVariant> values;
    KeptRows added; // the new rows' values, as the register keeps them
    int written = 0;
    for (const sheet::SheetRow &row : sheet.rows) {
        if (!checkedRow(row, columns, stored, values))
            break;
        ++written;
        for (int c = 0; c < values.size(); ++c)
            RawEngine::bind(insert, c + 1, values[c]);
        RawEngine::step(insert);
        sqlite3_reset(insert);
        sqlite3_bind_int64(readBack, 1, sqlite3_last_insert_rowid(raw.handle()));
        RawEngine::readAll(readBack, added);
        sqlite3_reset(readBack);
    }
    for (sqlite3_stmt *stmt : {stored, insert, readBack})
        sqlite3_finalize(stmt);
    return written;
}

QString lastMessageText;
QElapsedTimer logInShown;   // started when the log-in window appears
QElapsedTimer logInClicked; // started as its button is clicked
bool logInTyped = false;    // the log-in waits as for typing before its button is clicked

// Opens a window as its menu command does and paints it; closing it is not timed.
template <typename Window> Work windowShown(QWidget *parent)
{
    return [parent] {
        std::unique_ptr<Window> window;
        const double ms = millis([&] {
            window = std::make_unique<Window>(parent);
            window->show();
            window->repaint();
        });
        window->close();
        return ms;
    };
}

Work programRead(db::Query &query, const QStringList &sql)
{
    return [&query, sql] {
        query.close();
        query.clearSql();
        for (const QString &line : sql)
            query.addSql(line);
        return millis([&] { query.open(); });
    };
}

void scriptDialogs()
{
    ui::setMessageHandler([](const ui::Message &m) {
        lastMessageText = m.text;
        return m.buttons & ui::Yes ? ui::Yes : ui::Ok;
    });
    ui::setModalHandler([](QDialog *d) {
        if (auto *login = qobject_cast<LoginForm *>(d)) {
            d->show();
            logInShown.start();
            login->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("857"));
            // The program waits for the keys: the page check begins and runs on meanwhile.
            while (logInTyped && logInShown.elapsed() < TypingMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            logInClicked.start();
            login->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
        }
        return d->result();
    });
}

// ---- the measurements ----------------------------------------------------------------

const QString AllContracts = QStringLiteral("select * from pactinfo");

// The settings the program's connection runs with, as statements: the raw side applies
// them after its key, whichever of them the program sets and wherever it sets them.
QByteArray connectionSettings(const QString &database)
{
    db::Connection connection;
    connection.setDatabase(database);
    connection.setEncryptionKey(DatabaseKey);
    QByteArray settings;
    for (const char *name : {"cache_size", "synchronous", "journal_mode", "temp_store", "locking_mode", "mmap_size"}) {
        db::Query query(connection);
        query.setSql(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        query.open();
        if (!query.eof())
            settings += QByteArray("PRAGMA ") + name + '=' + query.field(0).asString().toUtf8() + ';';
    }
    return settings;
}

// What the measurements share: the program on a copy of the register, its main window,
// the raw side's process on the same file, and an engine of the raw side in the
// program's process for the import.
struct Bench
{
    explicit Bench(int count)
        : contracts(count), database(registerCopy(folder, benchRegister(count))), settings(connectionSettings(database))
    {
        std::printf("register: %d contracts, file %.1f MiB\n", contracts, QFileInfo(database).size() / 1048576.0);
        scriptDialogs();
    }
    ~Bench()
    {
        raw.reset();
        main.reset();
        dm.reset();
        DM = nullptr;
        ui::setModalHandler({});
        ui::setMessageHandler({});
    }
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    std::unique_ptr<RawEngine> rawEngine() const
    {
        return std::make_unique<RawEngine>(database, DatabaseKey, settings);
    }
    Work rawRead(const QString &sql, const QVector<QVariant> &binds = {})
    {
        return [this, sql, binds] { return rawSide.read(sql, binds); };
    }
    // The raw side reads the rows and shows them in a plain view as large as the grid.
    Work rawShown(const QWidget *shownIn, const QString &sql, const QVector<QVariant> &binds = {})
    {
        return [this, shownIn, sql, binds] {
            rawSide.view(shownIn->size());
            return rawSide.show(sql, binds);
        };
    }
    void openRawSide() { rawSide.open(database, DatabaseKey, settings); }
    // The register's lines time the grid painted with the new rows, as the user sees them.
    double shown(const std::function<void()> &work) const
    {
        return millis([&] {
            work();
            grid->repaint();
        });
    }

    const int contracts;
    QTemporaryDir folder;
    const QString database;
    const QByteArray settings;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<RawEngine> raw;
    RawProcess rawSide;
    QAction *refresh = nullptr;
    ui::DataGrid *grid = nullptr;
};

// Start: from the click on the log-in window's button to the register shown, on a
// fresh data module each time. The file was opened and its key derived before the
// log-in window appeared. Clicked at once, the log-in never lets the program wait, so
// the page check begins after the timed part; typed, the check runs beside the load.
// The raw side opens a connection untimed, then reads the category tree and every
// contract; for the typed log-in it begins the same check beside them first and waits
// as long before reading.
double rawStart(Bench &b, bool typed = false)
{
    b.openRawSide();
    if (typed) {
        b.rawSide.send({"checkbeside", b.database.toStdString()});
        std::this_thread::sleep_for(std::chrono::milliseconds(TypingMs));
    }
    const double ms = b.rawSide.read(QStringLiteral("select * from htfl")) + b.rawSide.read(AllContracts);
    if (typed)
        b.rawSide.send({"checkwait"});
    return ms;
}

void measureStart(Bench &b)
{
    const auto start = [&b] {
        b.main.reset();
        b.dm.reset();
        b.dm = std::make_unique<TDM>();
        DM = b.dm.get();
        b.dm->DataModuleCreate();
        b.main = std::make_unique<TfrmMain>();
        b.main->show();
        // The window is painted once the system has shown it; until then no repaint paints.
        QCoreApplication::processEvents();
        const double ms = logInClicked.nsecsElapsed() / 1e6;
        if (auto *check = b.dm->findChild<PageCheck *>())
            check->settle();
        return ms;
    };
    compare(
        StartLine, start, [&b] { return rawStart(b); },
        Only.isEmpty() || QStringLiteral("start").contains(Only) ? Runs : 1); // the rest needs one start
    compare(
        "start, log-in typed while the page check runs",
        [&] {
            logInTyped = true;
            const double ms = start();
            logInTyped = false;
            return ms;
        },
        [&b] { return rawStart(b, true); });
}

// The first save of someone who logs in at once, before the program ever waited, waits
// for the register's load and then the whole page check; the raw side reads as at the
// start, then runs the same check.
void measureFirstSave(Bench &b)
{
    compare(
        "first save after an immediate log-in",
        [&b] {
            b.main.reset();
            b.dm.reset();
            b.dm = std::make_unique<TDM>();
            DM = b.dm.get();
            b.dm->DataModuleCreate();
            b.main = std::make_unique<TfrmMain>();
            b.main->show();
            writeSetting(QStringLiteral("main_treeview_width"), readSetting(QStringLiteral("main_treeview_width")));
            return logInShown.nsecsElapsed() / 1e6;
        },
        [&b] {
            return rawStart(b) + b.rawSide.send({"check", b.database.toStdString()});
        });
}

void measureRefresh(Bench &b)
{
    compare(
        "refresh", [&b] { return b.shown([&] { b.refresh->trigger(); }); }, b.rawShown(b.grid, AllContracts));

    // Memory of the loaded register beside the bytes of its rows.
    int rows = 0;
    const qint64 rowBytes = b.raw->read(AllContracts, {}, &rows); // in the program's process: untimed
    // Freed memory stays with the allocator, so the register is weighed by the heap
    // it holds rather than by a difference of resident sizes.
    DM->UniQry1.close();
    const qint64 before = heapBytes();
    DM->UniQry1.open();
    const qint64 held = heapBytes() - before;
    std::printf("register rss: %.1f MiB (%d rows holding %.1f MiB, ratio %.2f)\n", held / 1048576.0, rows,
                rowBytes / 1048576.0, held / double(rowBytes));
}

void measureCategories(Bench &b)
{
    auto *tree = b.main->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QTreeWidgetItem *purchases = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    compare(
        "category filter",
        [&] {
            tree->setCurrentItem(root);
            return b.shown([&] { tree->setCurrentItem(purchases); });
        },
        b.rawShown(b.grid, QStringLiteral("select * from pactinfo where htfl=?"), {purchases->text(0)}));
    compare(
        "back to the root",
        [&] {
            tree->setCurrentItem(purchases);
            return b.shown([&] { tree->setCurrentItem(root); });
        },
        b.rawShown(b.grid, AllContracts));
    b.refresh->trigger();
}

// The program sorts the rows it holds; a plain program without them reads them again
// in that order.
void measureSort(Bench &b)
{
    compare(
        "title sort beside a read ordered by the name",
        [&b] {
            b.refresh->trigger();
            return millis([&] { b.grid->clickTitle(QStringLiteral("htmc")); });
        },
        b.rawRead(QStringLiteral("select * from pactinfo order by htmc")));
    b.refresh->trigger();
}

// Change of the current contract with the payments tab shown, up to its grid painted;
// the raw side reads the payments and shows them in a plain table view.
void measureCurrentContract(Bench &b)
{
    auto *tabs = b.main->findChild<DetailTabs *>(QStringLiteral("PageControl1"));
    tabs->setCurrentIndex(0);
    QWidget *payments = tabs->currentWidget()->findChild<ui::DataGrid *>();
    b.rawSide.view(payments->size());
    b.rawSide.send(
        {"register", std::to_string(b.grid->width()), std::to_string(b.grid->height()), AllContracts.toStdString()});
    // Each side steps through the same far-apart rows, so every change scrolls its register.
    int programStep = 0, rawStep = 0;
    auto rowOf = [](int step) { return (step * 7919 + 13) % DM->UniQry1.recordCount(); };
    compare(
        "current contract",
        [&] {
            const QModelIndex index = b.grid->model()->index(rowOf(++programStep), 1);
            return millis([&] {
                b.grid->setCurrentIndex(index);
                payments->repaint();
            });
        },
        [&] {
            const int row = rowOf(++rawStep);
            const QString number = DM->UniQry1.value(row, DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).toString();
            return b.rawSide.send(
                {"step", std::to_string(row), "select * from sfkjl where htbh=?", rawprotocol::encodeBind(number)});
        },
        Runs * 40); // milliseconds each: many samples for a steady median
    if (DM->Uni_Sfkjl.recordCount() != 1)
        std::printf("  (payments tab shows %d rows)\n", DM->Uni_Sfkjl.recordCount());
}

// Search bar keywords.
void measureSearches(Bench &b)
{
    auto *bar = b.main->findChild<SearchBar *>(QStringLiteral("Panel1"));
    struct Search
    {
        const char *name;
        const char *field;
        const char *keyword;
    };
    const std::vector<Search> searches
        = everydayRegister()
              ? std::vector<Search>{{"search name, 1% of rows", "合同名称", everyday::NameHitsOnePercent},
                                    {"search name, 10% of rows", "合同名称", everyday::NameHitsTenPercent},
                                    {"search name, 50% of rows", "合同名称", everyday::NameHitsHalf},
                                    {"search first party, 10% of rows", "合同甲方", everyday::PartyHitsTenPercent}}
              : std::vector<Search>{{"search contract name", "合同名称", "名称1234"},
                                    {"search first party", "合同甲方", "内容77"}};
    for (const auto &search : searches) {
        bar->reset();
        bar->findChild<QComboBox *>(QStringLiteral("Cmbfield"))->setCurrentText(QString::fromUtf8(search.field));
        bar->findChild<QLineEdit *>(QStringLiteral("Edtsearch"))->setText(QString::fromUtf8(search.keyword));
        const QString sql = contractSearchStatement(bar->currentCriteria()).sql;
        auto *button = bar->findChild<QPushButton *>(QStringLiteral("BtnSearch"));
        compare(
            search.name, [&] { return b.shown([&] { button->click(); }); }, b.rawShown(b.grid, sql));
    }
    b.refresh->trigger();
}

// The payment summaries and the count analysis: opened from the menu to the window
// painted with its rows or charts; the raw side steps the statements they load.
void measureSummaries(Bench &b)
{
    QWidget *parent = b.main.get();
    const struct
    {
        const char *name;
        stats::PaymentSummary summary;
        Work window;
    } summaries[] = {{"payment summary by contract (window shown)", stats::PaymentSummary::ByContract,
                      windowShown<stats::Tfrmhtsfkhztj>(parent)},
                     {"payment summary by party (window shown)", stats::PaymentSummary::ByParty,
                      windowShown<stats::Tfrmwldwsfkhztj>(parent)},
                     {"payment summary by salesperson (window shown)", stats::PaymentSummary::BySalesperson,
                      windowShown<stats::Tfrmywysfkhztj>(parent)}};
    for (const auto &s : summaries) {
        const QStringList sql = stats::paymentSummaryStatement(s.summary, stats::ResultLoad::All);
        compare(s.name, s.window, b.rawRead(sql.join(QLatin1Char('\n'))));
    }
    // The window opens on its first option, every kind of contract, the last ten years.
    const QDate today = QDate::currentDate();
    const QString sql = countStatement(countOptions().at(0).column, today.addYears(-10), today, QStringLiteral("全部"),
                                       QStringLiteral("全部"));
    compare("count analysis (window shown)", windowShown<Tfrmhttjfx>(parent), b.rawRead(sql));
}

// Statements the reminder window loads into the data layer.
void measureReminders(Bench &b)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString lastDay = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd"));
    for (int p = 0; p < reminderPages().size(); ++p) {
        const ReminderPage &page = reminderPages()[p];
        const QStringList sql = page.statement(today, lastDay);
        const std::string name = "reminder page " + std::to_string(p + 1);
        compare(name.c_str(), programRead(page.query(), sql), b.rawRead(sql.join(QLatin1Char('\n'))),
                Runs * 20); // a few milliseconds each: many samples for a steady median
    }
}

// The same workbook as .xls, saved by LibreOffice; empty when soffice is not installed.
QString xlsCopy(const QString &xlsx)
{
    const QFileInfo source(xlsx);
    QProcess soffice;
    // A profile of its own, so a LibreOffice the user runs is left alone.
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + source.absolutePath() + QStringLiteral("/office"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls:MS Excel 97"),
                   QStringLiteral("--outdir"), source.absolutePath(), xlsx});
    soffice.waitForFinished(-1);
    const QString xls = source.absolutePath() + u'/' + source.completeBaseName() + QStringLiteral(".xls");
    return QFileInfo::exists(xls) ? xls : QString();
}

// Excel import of 10,000 rows, from .xlsx and from .xls.
void measureImport(Bench &b)
{
    if (!Only.isEmpty() && !QStringLiteral("import 10000 rows .xlsx").contains(Only))
        return;
    const QString xlsx = importWorkbook(b.folder.path(), 10000);
    const double bound = 3 * xmlBytes(xlsx) / 1048576.0;
    const QString xls = xlsCopy(xlsx);
    if (xls.isEmpty())
        std::printf("(no soffice: the .xls import is not measured)\n");
    for (const QString &workbook : {xlsx, xls}) {
        if (workbook.isEmpty())
            continue;
        const std::string name = "import 10000 rows ." + QFileInfo(workbook).suffix().toStdString();
        qint64 peakKiB = 0, baseKiB = 0;
        compare(
            name.c_str(),
            [&] {
                Tfrmht_in_excel window(b.main.get());
                window.findChild<QLineEdit *>(QStringLiteral("Edtexcelpath"))->setText(workbook);
                DM->UniCon1.startTransaction();
                baseKiB = residentKiB();
                resetPeak();
                const double ms = millis([&] { window.findChild<QPushButton *>(QStringLiteral("Btnok"))->click(); });
                peakKiB = std::max(peakKiB, statusKiB("VmHWM") - baseKiB);
                if (!lastMessageText.contains(QStringLiteral("10000")))
                    std::printf("  (import said: %s)\n", qPrintable(lastMessageText));
                DM->UniCon1.rollback();
                b.refresh->trigger();
                return ms;
            },
            [&] {
                int written = 0;
                b.raw->exec("BEGIN");
                const double ms = millis([&] { written = rawImport(*b.raw, workbook); });
                b.raw->exec("ROLLBACK");
                if (written != 10000)
                    std::printf("  (raw import wrote %d rows)\n", written);
                return ms;
            });
        std::printf("%s rss: %.1f MiB peak above the loaded register (bound: 3x the .xlsx sheet XML = %.1f MiB)\n",
                    name.c_str(), mib(peakKiB), bound);
    }
}

// Deletion of 1,000 selected contracts with their follow-up records.
void measureDeletion(Bench &b)
{
    QAction *remove = b.main->findChild<QAction *>(QStringLiteral("Menu_htgl_delete"));
    const int count = std::min(1000, DM->UniQry1.recordCount() / 2);
    const int spacing = DM->UniQry1.recordCount() / count;
    compare(
        "delete 1000 contracts",
        [&] {
            b.refresh->trigger();
            QItemSelection chosen;
            for (int k = 0; k < count; ++k) {
                const int row = k * spacing + 1;
                chosen.select(b.grid->model()->index(row, 0), b.grid->model()->index(row, 0));
            }
            b.grid->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            DM->UniCon1.startTransaction();
            const double ms = millis([&] { remove->trigger(); });
            if (DM->UniQry1.recordCount() != b.contracts - count)
                std::printf("  (register holds %d rows after the deletion)\n", DM->UniQry1.recordCount());
            DM->UniCon1.rollback();
            return ms;
        },
        [&] {
            QStringList numbers, ids;
            const int number = DM->UniQry1.fieldIndex(QStringLiteral("htbh"));
            const int id = DM->UniQry1.fieldIndex(QStringLiteral("id"));
            for (int k = 0; k < count; ++k) {
                numbers << DM->UniQry1.value(k * spacing + 1, number).toString();
                ids << DM->UniQry1.value(k * spacing + 1, id).toString();
            }
            b.rawSide.exec("BEGIN");
            const double ms = b.rawSide.send(
                {"delete", numbers.join(QLatin1Char(',')).toStdString(), ids.join(QLatin1Char(',')).toStdString()});
            b.rawSide.exec("ROLLBACK");
            return ms;
        });
    b.refresh->trigger();
}

// Backup into a folder: the page check on a connection of its own, then the copy made
// durable; the raw side does both.
void measureBackup(Bench &b)
{
    const QString target = b.folder.filePath(QStringLiteral("backup/"));
    QDir().mkpath(target);
    compare(
        "backup",
        [&] {
            Tfrmdatabackup window(b.main.get());
            window.findChild<QLineEdit *>(QStringLiteral("BackPathEdt"))->setText(target);
            auto *backUp = window.findChild<QPushButton *>(QStringLiteral("BackBtn"));
            return millis([&] { backUp->click(); });
        },
        [&] {
            return b.rawSide.send({"backup", b.database.toStdString(), (target + QStringLiteral("raw.bak")).toStdString()});
        });
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int contracts = countArgument(argc, argv);
    if (argc > 2)
        Runs = QString::fromLocal8Bit(argv[2]).toInt();
    if (argc > 3)
        Only = QString::fromLocal8Bit(argv[3]);

    Bench b(contracts);
    measureStart(b);
    measureFirstSave(b);
    QCoreApplication::processEvents(); // the window shown and painted, so repaints paint
    b.openRawSide();
    b.raw = b.rawEngine();
    b.refresh = b.main->findChild<QAction *>(QStringLiteral("pop_Refresh"));
    b.grid = b.main->findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1"));
    measureRefresh(b);
    measureCategories(b);
    measureSort(b);
    measureCurrentContract(b);
    measureSearches(b);
    measureSummaries(b);
    measureReminders(b);
    measureImport(b);
    measureDeletion(b);
    measureBackup(b);
    return 0;
}
