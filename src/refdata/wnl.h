#pragma once
// "万年历查询": the perpetual calendar with its festival lists; it opens on today.
#include "platform/ui/form.h"

#include <QFrame>

namespace polan {

namespace calendar {
class CalendarWidget;
struct FestivalLists;
} // namespace calendar

// The festival lists the window hands its calendar: 99 solar, 13 lunar, 12 weekly lines.
const calendar::FestivalLists &wnlFestivals();

class Tfrmwnl : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmwnl(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QFrame *Panel1;
    calendar::CalendarWidget *LssCalendar1;
};

} // namespace polan
