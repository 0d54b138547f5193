#include "platform/ui/chinese_locale.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace polan::ui {
namespace {

// The few texts of Qt's file dialogs that its own Chinese translation leaves in English.
class MissingTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts{{"Folder", QStringLiteral("文件夹")},
                                                      {"Drive", QStringLiteral("驱动器")},
                                                      {"%1 File", QStringLiteral("%1 文件")},
                                                      {"File", QStringLiteral("文件")}};
        return texts.value(QByteArray(source));
    }
};

} // namespace

bool useChineseLocale(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    QLocale::setDefault(chinese);
    // Owned by the application, so it lives as long as the texts it translates.
    auto *translator = new QTranslator(&app);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new MissingTexts(&app));
    QCoreApplication::installTranslator(translator); // asked first: the later one wins
    return true;
}

void useChineseSystemFormats()
{
    // Only the formats: the character set and everything else stay the machine's.
    qputenv("LC_TIME", "zh_CN.UTF-8");
    qunsetenv("LC_ALL");
}

} // namespace polan::ui
