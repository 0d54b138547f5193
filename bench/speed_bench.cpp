// The program beside the raw engine on a register of 100,000 contracts, each with a
// record in every one of the five follow-up tables. Every operation runs several
// times on both sides; the medians are printed as
//   NAME: program X ms, raw Y ms, ratio Z
// The register is built once into build/bench/register-<n>.mdb and reused; each run
// works on a copy of it. Writes (import, deletion) run inside a transaction that is
// rolled back afterwards, on both sides, so every run starts from the same file.
//
//   build/bench/speed_bench [contracts] [runs] [only operations whose name holds this]
#include "app/databackup.h"
#include "app/database_check.h"
#include "app/database_key.h"
#include "app/login_form.h"
#include "app/share.h"
#include "app/store/database_indexes.h"
#include "app/vmdata.h"
#include "followup/httx_pages.h"
#include "platform/db/connection.h"
#include "platform/db/engine_settings.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "register/detail_tabs.h"
#include "register/ht_in_excel.h"
#include "register/main.h"
#include "register/search_bar.h"
#include "register/store/search_bar_query.h"
#include "stats/store/count_statement.h"
#include "stats/store/result_statements.h"

#include "bench_start.h"
#include "raw_engine.h"
#include "register_file.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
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
QString Only; // when set, only the operations whose name holds it run (for profiling)

void compare(const char *name, const Work &program, const Work &raw, int runs = Runs)
{
    if (!Only.isEmpty() && !QString::fromUtf8(name).contains(Only) && qstrcmp(name, "start") != 0)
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
    std::printf("%s: program %.*f ms, raw %.*f ms, ratio %.2f\n", name, digits(mp), mp, digits(mr), mr,
                mr > 0 ? mp / mr : 0.0);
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
    const QStringList header =
        sheet::readFirstSheet(QStringLiteral(POLAN_PROGRAM_DIR "/") + ContractTemplateName).header;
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

QString lastMessageText;

// What the measurements share: the program on a copy of the register, its main window
// shown, and the raw engine on the same file.
struct Bench
{
    QTemporaryDir folder;
    QString database;
    QByteArray settings;
    int contracts = 0;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<RawEngine> raw;
    QAction *refresh = nullptr;
    ui::DataGrid *grid = nullptr;

    std::unique_ptr<RawEngine> rawEngine() const
    {
        return std::make_unique<RawEngine>(database, DatabaseKey, settings);
    }
    // The raw engine reading the statement, timed.
    Work rawRead(const QString &sql, const QVector<QVariant> &binds = {})
    {
        return [this, sql, binds] { return millis([&] { raw->read(sql, binds); }); };
    }
};

const QString AllContracts = QStringLiteral("select * from pactinfo");

// Copies the register into a program folder of its own and answers the program's
// messages and its log-in as a user would.
void prepare(Bench &b)
{
    b.database = registerCopy(b.folder, b.contracts);
    b.settings = db::sessionSettings(QFileInfo(b.database).size());
    std::printf("register: %d contracts, file %.1f MiB\n", b.contracts, QFileInfo(b.database).size() / 1048576.0);

    ui::setMessageHandler([](const ui::Message &m) {
        lastMessageText = m.text;
        return m.buttons & ui::Yes ? ui::Yes : ui::Ok;
    });
    ui::setModalHandler([](QDialog *d) {
        if (auto *login = qobject_cast<LoginForm *>(d)) {
            d->show();
            login->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("857"));
            login->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
        }
        return d->result();
    });
}

// Start: log-in accepted to the register shown, on a fresh data module each time.
// The file's page check begins when the program first waits for the user, which the
// scripted log-in never does; it runs after the timed part, so it never runs beside
// another measurement.
void measureStart(Bench &b)
{
    auto start = [&b] {
        b.main.reset();
        b.dm.reset();
        const double ms = millis([&b] {
            b.dm = std::make_unique<TDM>();
            DM = b.dm.get();
            b.dm->DataModuleCreate();
            b.main = std::make_unique<TfrmMain>();
            b.main->show();
            b.main->findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1"))->repaint();
        });
        if (auto *check = b.dm->findChild<PageCheck *>())
            check->settle();
        return ms;
    };
    compare("start", start, [&b] {
        return millis([&b] {
            auto raw = b.rawEngine();
            raw->read(QStringLiteral("select * from htfl"));
            raw->read(AllContracts);
        });
    }, Only.isEmpty() || QStringLiteral("start").contains(Only) ? Runs : 1); // the rest needs one start
    b.raw = b.rawEngine();
    b.refresh = b.main->findChild<QAction *>(QStringLiteral("pop_Refresh"));
    b.grid = b.main->findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1"));
}

// Memory of the loaded register beside the bytes of its rows.
void weighRegister(Bench &b)
{
    int rows = 0;
    const qint64 rowBytes = b.raw->read(AllContracts, {}, &rows);
    // Freed memory stays with the allocator, so the register is weighed by the heap
    // it holds rather than by a difference of resident sizes.
    DM->UniQry1.close();
    const qint64 before = heapBytes();
    DM->UniQry1.open();
    const qint64 held = heapBytes() - before;
    std::printf("register rss: %.1f MiB (%d rows holding %.1f MiB, ratio %.2f)\n", held / 1048576.0, rows,
                rowBytes / 1048576.0, held / double(rowBytes));
}

// Refresh, the tree's category filter, a title sort and a change of current contract.
void measureRegister(Bench &b)
{
    compare("refresh", [&b] { return millis([&b] { b.refresh->trigger(); }); }, b.rawRead(AllContracts));
    weighRegister(b);

    auto *tree = b.main->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QTreeWidgetItem *purchases = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    compare("category filter",
            [&] {
                tree->setCurrentItem(root);
                return millis([&] { tree->setCurrentItem(purchases); });
            },
            b.rawRead(QStringLiteral("select * from pactinfo where htfl=?"), {purchases->text(0)}));
    b.refresh->trigger();

    compare("title sort",
            [&b] {
                b.refresh->trigger();
                return millis([&b] { b.grid->clickTitle(QStringLiteral("htmc")); });
            },
            b.rawRead(QStringLiteral("select * from pactinfo order by htmc")));
    b.refresh->trigger();

    // Change of the current contract with the payments tab shown.
    b.main->findChild<DetailTabs *>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    int step = 0;
    auto rowOf = [&] { return (step * 7919 + 13) % DM->UniQry1.recordCount(); };
    compare("current contract",
            [&] {
                ++step;
                const QModelIndex index = b.grid->model()->index(rowOf(), 1);
                return millis([&] { b.grid->setCurrentIndex(index); });
            },
            [&] {
                const QString number = DM->UniQry1.value(rowOf(), DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).toString();
                return millis([&] { b.raw->read(QStringLiteral("select * from sfkjl where htbh=?"), {number}); });
            },
            Runs * 40); // a tenth of a millisecond each: many samples for a steady median
    if (DM->Uni_Sfkjl.recordCount() != 1)
        std::printf("  (payments tab shows %d rows)\n", DM->Uni_Sfkjl.recordCount());
}

// Search bar keywords.
void measureSearches(Bench &b)
{
    auto *bar = b.main->findChild<SearchBar *>(QStringLiteral("Panel1"));
    const struct
    {
        const char *name;
        const char *field;
        const char *keyword;
    } searches[] = {{"search contract name", "合同名称", "名称1234"}, {"search first party", "合同甲方", "内容77"}};
    for (const auto &search : searches) {
        bar->reset();
        bar->findChild<QComboBox *>(QStringLiteral("Cmbfield"))->setCurrentText(QString::fromUtf8(search.field));
        bar->findChild<QLineEdit *>(QStringLiteral("Edtsearch"))->setText(QString::fromUtf8(search.keyword));
        const QString sql = contractSearchStatement(bar->currentCriteria()).sql;
        auto *button = bar->findChild<QPushButton *>(QStringLiteral("BtnSearch"));
        compare(search.name, [&] { return millis([&] { button->click(); }); }, b.rawRead(sql));
    }
    b.refresh->trigger();
}

// Statements the statistics and reminder windows load into the data layer.
void measureStatements(Bench &b)
{
    auto programRead = [](db::Query &query, const QStringList &sql) {
        return [&query, sql] {
            query.close();
            query.clearSql();
            for (const QString &line : sql)
                query.addSql(line);
            return millis([&] { query.open(); });
        };
    };
    const struct
    {
        const char *name;
        stats::PaymentSummary summary;
    } summaries[] = {{"payment summary by contract", stats::PaymentSummary::ByContract},
                     {"payment summary by party", stats::PaymentSummary::ByParty},
                     {"payment summary by salesperson", stats::PaymentSummary::BySalesperson}};
    for (const auto &s : summaries) {
        const QStringList sql = stats::paymentSummaryStatement(s.summary, stats::ResultLoad::All);
        compare(s.name, programRead(DM->UniQuery, sql), b.rawRead(sql.join(QLatin1Char('\n'))));
    }
    {
        const QString sql = countStatement(countOptions().at(0).column, QDate(2000, 1, 1), QDate(2040, 12, 31),
                                           QStringLiteral("全部"), QStringLiteral("全部"));
        compare("count analysis", programRead(DM->UniQuery, {sql}), b.rawRead(sql));
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString lastDay = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd"));
    for (int p = 0; p < reminderPages().size(); ++p) {
        const ReminderPage &page = reminderPages()[p];
        const QStringList sql = page.statement(today, lastDay);
        const std::string name = "reminder page " + std::to_string(p + 1);
        compare(name.c_str(), programRead(page.query(), sql), b.rawRead(sql.join(QLatin1Char('\n'))));
    }
}

// The raw engine storing a workbook's rows as the import does, in one transaction
// it rolls back.
Work rawImport(Bench &b, const QString &workbook)
{
    return [&b, workbook] {
        const QString insert = QStringLiteral(
            "INSERT INTO pactinfo (htbh,htmc,htfl,ssxm,htxs,htzxfs,sfklx,htje,jsfs,money_type,zrbm,zrr,ywy,htbd,"
            "htqdrq,start_date,end_date,htzynr,htycqk,htjf,htjf_fzr,htyf,htyf_fzr,htzt,htsfgd,swhtwz,htlrrq,lrr,xgr,"
            "htxgrq,bz) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const QStringList order = {"合同编号", "合同名称", "合同分类", "所属项目", "合同形式", "执行方式",
                                   "收付类型", "合同金额", "结算方式", "货币类型", "责任部门", "责任人",
                                   "业务员", "合同标的", "签订日期", "开始日期", "结束日期", "合同主要内容",
                                   "合同异常情况", "合同甲方", "甲方负责人", "合同乙方", "乙方负责人",
                                   "合同状态", "合同归档", "实物合同位置", "录入日期", "录入人", "修改人",
                                   "修改日期", "备注"};
        return millis([&] {
            const sheet::FirstSheet sheet = sheet::readFirstSheet(workbook);
            QVector<int> columns;
            for (const QString &h : order)
                columns << sheet.header.indexOf(h);
            b.raw->exec("BEGIN");
            sqlite3_stmt *stmt = b.raw->prepare(insert);
            for (const sheet::SheetRow &row : sheet.rows) {
                for (int c = 0; c < columns.size(); ++c)
                    RawEngine::bind(stmt, c + 1, row.at(columns[c]));
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
            b.raw->exec("ROLLBACK");
        });
    };
}

// Excel import of 10,000 rows.
void measureImport(Bench &b)
{
    const QString workbook = importWorkbook(b.folder.path(), 10000);
    qint64 peakKiB = 0, baseKiB = 0;
    compare("import 10000 rows",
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
            rawImport(b, workbook), std::max(3, Runs / 2));
    std::printf("import rss: %.1f MiB peak above the loaded register, sheet XML %.1f MiB (bound 3x = %.1f MiB)\n",
                mib(peakKiB), xmlBytes(workbook) / 1048576.0, 3 * xmlBytes(workbook) / 1048576.0);
}

// The raw engine deleting the contracts of those numbers with their follow-up
// records, in one transaction it rolls back.
void rawDelete(Bench &b, const QStringList &numbers)
{
    b.raw->exec("BEGIN");
    std::vector<sqlite3_stmt *> statements;
    for (const char *table : {"htbgqk", "htspqk", "htwyqk", "htzxqk", "sfkjl", "pactinfo"})
        statements.push_back(b.raw->prepare(QStringLiteral("delete from %1 where htbh=?").arg(QLatin1String(table))));
    for (const QString &number : numbers) {
        for (sqlite3_stmt *stmt : statements) {
            RawEngine::bind(stmt, 1, number);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
    }
    for (sqlite3_stmt *stmt : statements)
        sqlite3_finalize(stmt);
    b.raw->exec("ROLLBACK");
}

// Deletion of 1,000 selected contracts with their follow-up records.
void measureDeletion(Bench &b)
{
    QAction *remove = b.main->findChild<QAction *>(QStringLiteral("Menu_htgl_delete"));
    const int count = std::min(1000, DM->UniQry1.recordCount() / 2);
    const int spacing = DM->UniQry1.recordCount() / count;
    compare("delete 1000 contracts",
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
                QStringList numbers;
                const int field = DM->UniQry1.fieldIndex(QStringLiteral("htbh"));
                for (int k = 0; k < count; ++k)
                    numbers << DM->UniQry1.value(k * spacing + 1, field).toString();
                return millis([&] { rawDelete(b, numbers); });
            },
            std::max(3, Runs / 2));
    b.refresh->trigger();
}

// Backup into a folder.
void measureBackup(Bench &b)
{
    const QString target = b.folder.filePath(QStringLiteral("backup/"));
    QDir().mkpath(target);
    compare("backup",
            [&] {
                Tfrmdatabackup window(b.main.get());
                window.findChild<QLineEdit *>(QStringLiteral("BackPathEdt"))->setText(target);
                auto *backUp = window.findChild<QPushButton *>(QStringLiteral("BackBtn"));
                return millis([&] { backUp->click(); });
            },
            [&] {
                return millis([&] {
                    std::filesystem::copy_file(b.database.toStdString(), (target + QStringLiteral("raw.bak")).toStdString(),
                                               std::filesystem::copy_options::overwrite_existing);
                });
            });
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    Bench bench;
    bench.contracts = countArgument(argc, argv);
    if (argc > 2)
        Runs = QString::fromLocal8Bit(argv[2]).toInt();
    if (argc > 3)
        Only = QString::fromLocal8Bit(argv[3]);
    prepare(bench);
    measureStart(bench);
    measureRegister(bench);
    measureSearches(bench);
    measureStatements(bench);
    measureImport(bench);
    measureDeletion(bench);
    measureBackup(bench);

    bench.raw.reset();
    bench.main.reset();
    bench.dm.reset();
    DM = nullptr;
    ui::setModalHandler({});
    ui::setMessageHandler({});
    return 0;
}
