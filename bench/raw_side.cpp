// The raw side of the speed benchmark in a process of its own: plain SQLCipher on the
// same file with the same key and settings, none of the program's heap, caches, threads
// or code beside it (but the engine function money_units its statements call).
// speed_bench starts it and sends one command a line; each answer is the milliseconds
// the command took, or "error" and the engine's words.
//
// Commands (fields separated by tabs, escaped as raw_protocol.h does):
//   open PATH KEY SETTINGS     a new connection (the last one closed)
//   exec SQL                   untimed: BEGIN, ROLLBACK
//   read SQL [BIND...]         every row stepped and its values copied out
//   view WIDTH HEIGHT          untimed: a plain QTableView shown at that size, for show
//   show SQL [BIND...]         read, then the rows shown in that view
//   register WIDTH HEIGHT SQL  untimed: the rows shown in a register view above it
//   step ROW SQL [BIND...]     that row made the register view's current one, then show
//   delete NUMBERS IDS         the deletion of contracts with their follow-up records
//   check PATH                 the page check on a connection of its own, small cache
//   checkbeside PATH           untimed: that check begun on a thread of its own
//   checkwait                  untimed: the check begun beside waited for
//   backup SOURCE TARGET       check, then a copy beside the target made durable with
//                              fsync and renamed over it, the folder synced
#include "platform/db/engine_settings.h"
#include "raw_engine.h"
#include "raw_protocol.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

double millisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The copied rows as a table model: the least a view needs to show them.
class RowsModel : public QAbstractTableModel
{
public:
    void setRows(sqlite3_stmt *stmt)
    {
        beginResetModel();
        m_columns = sqlite3_column_count(stmt);
        m_rows.clear();
        RawEngine::readAll(stmt, m_rows);
        endResetModel();
    }
    int rowCount(const QModelIndex & = {}) const override { return m_rows.rows(); }
    int columnCount(const QModelIndex & = {}) const override { return m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? m_rows.value(index.row(), index.column()) : QVariant();
    }

private:
    int m_columns = 0;
    KeptRows m_rows;
};

// Plain table views in one window, made on first use and shown offscreen at the sizes of
// the program's grids they stand beside, so both sides paint as many cells. The register
// view, above the other, is shown only for the change of the current contract.
struct Shown
{
    Shown(int &argc, char **argv) : app(argc, argv)
    {
        view.setModel(&model);
        registerView.setModel(&registerModel);
        registerView.setSelectionBehavior(QAbstractItemView::SelectRows);
        registerView.hide();
    }
    void layOut()
    {
        const int top = registerView.isHidden() ? 0 : registerView.height();
        view.move(0, top);
        window.resize(std::max(view.width(), registerView.isHidden() ? 0 : registerView.width()), top + view.height());
        window.show();
        QCoreApplication::processEvents(); // shown and exposed, so a repaint paints
    }
    QApplication app;
    QWidget window;
    RowsModel model;
    RowsModel registerModel;
    QTableView registerView{&window};
    QTableView view{&window};
};

// The values bound to a read: the fields after its statement, which is fields[first - 1].
QVector<QVariant> binds(const std::vector<std::string> &fields, size_t first = 2)
{
    QVector<QVariant> values;
    for (size_t i = first; i < fields.size(); ++i)
        values.append(rawprotocol::decodeBind(fields[i]));
    return values;
}

void runStatement(sqlite3_stmt *stmt)
{
    RawEngine::step(stmt);
    sqlite3_reset(stmt);
}

// Each contract's existence checked, then its follow-up records and itself deleted,
// every statement prepared once.
void deleteContracts(RawEngine &raw, const std::vector<std::string> &numbers, const std::vector<std::string> &ids)
{
    sqlite3_stmt *stored = raw.prepare(QStringLiteral("select count(*) from pactinfo where htbh=?"));
    for (const std::string &number : numbers) {
        sqlite3_bind_text(stored, 1, number.data(), int(number.size()), SQLITE_TRANSIENT);
        if (RawEngine::step(stored) != SQLITE_ROW || sqlite3_column_int64(stored, 0) == 0)
            throw std::runtime_error("contract not stored");
        sqlite3_reset(stored);
    }
    sqlite3_finalize(stored);
    for (const char *table : {"htbgqk", "htspqk", "htwyqk", "htzxqk", "sfkjl"}) {
        sqlite3_stmt *stmt = raw.prepare(QStringLiteral("delete from %1 where htbh=?").arg(QLatin1String(table)));
        for (const std::string &number : numbers) {
            sqlite3_bind_text(stmt, 1, number.data(), int(number.size()), SQLITE_TRANSIENT);
            runStatement(stmt);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_stmt *contract = raw.prepare(QStringLiteral("delete from pactinfo where rowid=?"));
    for (const std::string &id : ids) {
        sqlite3_bind_int64(contract, 1, std::stoll(id));
        runStatement(contract);
    }
    sqlite3_finalize(contract);
}

// Written beside the target and renamed over it once synced, then the folder synced: the
// former copy stays whole until the new one is, as the program's backup does.
void copyDurably(const std::string &source, const std::string &target)
{
    const std::string staged = target + ".part";
    const int in = ::open(source.c_str(), O_RDONLY);
    const int out = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0)
        throw std::runtime_error("cannot open the backup's files");
    std::vector<char> chunk(1 << 20);
    ssize_t got = 0;
    while ((got = ::read(in, chunk.data(), chunk.size())) > 0) {
        if (::write(out, chunk.data(), size_t(got)) != got)
            throw std::runtime_error("cannot write the backup");
    }
    if (got < 0 || ::fsync(out) != 0)
        throw std::runtime_error("cannot copy the file");
    ::close(in);
    ::close(out);
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (::rename(staged.c_str(), target.c_str()) != 0 || folderFd < 0 || ::fsync(folderFd) != 0)
        throw std::runtime_error("cannot put the backup in place");
    ::close(folderFd);
}

struct Session
{
    std::string key, settings;
    std::unique_ptr<RawEngine> raw;
    std::unique_ptr<Shown> shown;
    std::thread beside; // a page check running beside the reads
    std::string besideError;

    ~Session() { waitForCheck(); }

    std::unique_ptr<RawEngine> open(const std::string &path) const
    {
        return std::make_unique<RawEngine>(QString::fromStdString(path), QByteArray::fromStdString(key),
                                           QByteArray::fromStdString(settings));
    }

    // The page check as the program runs it: a connection of its own with a small cache.
    void checkPages(const std::string &path) const
    {
        const std::unique_ptr<RawEngine> own = open(path);
        own->exec("PRAGMA cache_size=-2048");
        own->read(QStringLiteral("pragma quick_check(5)"));
    }

    // The check on a thread of its own, as the program runs it while the password is typed.
    void beginCheckBeside(const std::string &path)
    {
        waitForCheck();
        beside = std::thread([this, path] {
            try {
                checkPages(path);
            } catch (const std::exception &e) {
                besideError = e.what();
            }
        });
    }
    void waitForCheck()
    {
        if (beside.joinable())
            beside.join();
        if (!besideError.empty())
            throw std::runtime_error(std::exchange(besideError, {}));
    }

    // The rows read into the view and painted, with whatever else of its window is due.
    void showRows(const std::string &sql, const QVector<QVariant> &values) const
    {
        sqlite3_stmt *stmt = raw->prepare(QString::fromStdString(sql));
        for (int i = 0; i < values.size(); ++i)
            RawEngine::bind(stmt, i + 1, values[i]);
        shown->model.setRows(stmt);
        sqlite3_finalize(stmt);
        shown->view.repaint();
    }

    void run(const std::vector<std::string> &fields, int &argc, char **argv)
    {
        const std::string &command = fields.at(0);
        if (command == "open") {
            raw.reset();
            key = fields.at(2);
            settings = fields.at(3);
            raw = open(fields.at(1));
        } else if (command == "exec") {
            raw->exec(fields.at(1).c_str());
        } else if (command == "read") {
            raw->read(QString::fromStdString(fields.at(1)), binds(fields));
        } else if (command == "view") {
            if (!shown)
                shown = std::make_unique<Shown>(argc, argv);
            shown->view.resize(std::stoi(fields.at(1)), std::stoi(fields.at(2)));
            shown->layOut();
        } else if (command == "register") {
            sqlite3_stmt *stmt = raw->prepare(QString::fromStdString(fields.at(3)));
            shown->registerModel.setRows(stmt);
            sqlite3_finalize(stmt);
            shown->registerView.resize(std::stoi(fields.at(1)), std::stoi(fields.at(2)));
            shown->registerView.show();
            shown->layOut();
        } else if (command == "show") {
            showRows(fields.at(1), binds(fields));
        } else if (command == "step") {
            shown->registerView.setCurrentIndex(shown->registerModel.index(std::stoi(fields.at(1)), 1));
            showRows(fields.at(2), binds(fields, 3));
        } else if (command == "delete") {
            deleteContracts(*raw, rawprotocol::split(fields.at(1), ','), rawprotocol::split(fields.at(2), ','));
        } else if (command == "check") {
            checkPages(fields.at(1));
        } else if (command == "checkbeside") {
            beginCheckBeside(fields.at(1));
        } else if (command == "checkwait") {
            waitForCheck();
        } else if (command == "backup") {
            checkPages(fields.at(1));
            copyDurably(fields.at(1), fields.at(2));
        } else {
            throw std::runtime_error("unknown command " + command);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    polan::db::configureEngine(sqlite3_config); // as the program's engine loader does
    Session session;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto start = std::chrono::steady_clock::now();
        try {
            session.run(rawprotocol::fields(line), argc, argv);
            std::cout << millisSince(start) << std::endl;
        } catch (const std::exception &e) {
            std::cout << "error " << e.what() << std::endl;
        }
    }
    return 0;
}
