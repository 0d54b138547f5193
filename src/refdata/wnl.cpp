#include "refdata/wnl.h"

#include "platform/calendar/calendar_widget.h"

#include <QVBoxLayout>

namespace polan {
namespace {

// Arial Black, 宋体 and Times New Roman, or the installed fonts that look most like them.
calendar::CalendarLook wnlLook()
{
    const QStringList arialBlack{QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans")};
    const QStringList song{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                           QStringLiteral("AR PL UMing CN")};
    const QStringList times{QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                            QStringLiteral("DejaVu Serif")};
    calendar::CalendarLook look;
    look.title = calendar::calendarFont(arialBlack, 41, true);
    look.weekdays = calendar::calendarFont(song, 27);
    look.dayNumbers = calendar::calendarFont(arialBlack, 39, true);
    look.lunar = calendar::calendarFont(song, 12);
    look.festivals = calendar::calendarFont(song, 13);
    look.monthNumber = calendar::calendarFont(times, 285, true, true);
    look.titleBar = QColor(0x0a, 0x24, 0x6a);   // the active caption colour
    look.solarTerms = QColor(0x00, 0x00, 0x80); // navy
    look.festivalText = Qt::red;
    look.monthNumberColour = QColor(0xc0, 0xc0, 0xc0); // silver
    return look;
}

} // namespace

Tfrmwnl::Tfrmwnl(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmwnl"));
    setWindowTitle(QStringLiteral("万年历查询"));
    setSizeGripEnabled(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    LssCalendar1 = new calendar::CalendarWidget(Panel1);
    LssCalendar1->setObjectName(QStringLiteral("LssCalendar1"));
    LssCalendar1->setFestivals(wnlFestivals());
    LssCalendar1->setLook(wnlLook());
    LssCalendar1->setHintsShown(true);
    // Smaller than the size it opens at, so a small screen (or a large scale) can fit it whole.
    LssCalendar1->setMinimumSize(560, 460);

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(LssCalendar1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    resize(760, 680);
}

void Tfrmwnl::FormShow()
{
    LssCalendar1->setDate(QDate::currentDate());
    LssCalendar1->setFocus();
}

} // namespace polan
