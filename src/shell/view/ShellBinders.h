// Binders of the shell's own controls.
#pragma once

class QListWidget;
class QCalendarWidget;
class QProgressBar;

namespace zrv {

class FolderList;
class MonthCalendar;
class ProgressBar;

// Entries indented by level; a double click or Enter opens the entry.
void bind(FolderList& c, QListWidget* w);
// A click on a day or Enter is a pick; the arrow keys only move.
void bind(MonthCalendar& c, QCalendarWidget* w);
void bind(ProgressBar& c, QProgressBar* w);

}  // namespace zrv
