#pragma once
#include "files/language/caption_table.h"

#include <QEvent>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QWidget;

// Translation of windows from the caption table, by object name and kind of widget.
//
// A window's section of the language file is named after the window's object name; each
// component is looked up by its own object name. Components (and windows) whose dynamic
// property "tag" is 100 are left alone: their texts are symbols or set by the program.
// A window of tag 100 keeps its caption while its components are translated.
//
// What each kind of widget takes from its entry:
//   window                        window title
//   QAbstractButton (check box, radio button, push button, tool button without a
//     default action), QLabel, QLineEdit, QGroupBox, QMenu, QAction   text or title
//   a page of a QTabWidget        its tab's text
//   QComboBox, QListWidget, a standalone QTabBar, QTreeWidget (its nodes, top down)
//                                 item list rule; the current index stays
//   QListWidget whose items all show a check box   check-list rule
//   radio group: a QGroupBox named "rg_…" or with the dynamic property "radio_group"
//     set, whose items are its own QRadioButton children: "caption\r items"
//   QTableWidget                  table rule, cell (column, row) = item(row, column); with
//     the dynamic property "editable_grid" set, the row-0 pieces also become the column
//     header titles
//   every widget and action       hint (tool tip) from section "h"; an action's hint is
//                                 also its status-bar text
// A component without an entry keeps its text.
//
// When a window's components are done, the window receives an event of type
// window_translated_event(), so that it can redo the texts it makes at run time from
// the caption table.

QEvent::Type window_translated_event();

// The "tag" of a window or component left alone by the translation.
inline constexpr int untranslated_widget_tag = 100;

// The texts of the items of a combo box or a list box, in order.
QStringList texts_of(const QComboBox *box);
QStringList texts_of(const QListWidget *list);

// Translates one window and its components (not other windows it parents).
void translate_window(QWidget *window, const CaptionTable &table);

// Translates a part of a window made after the window was translated (a page made when it
// is first wanted), from the window's section, as the window's translation does it.
void translate_part(QWidget *part, const CaptionTable &table);

// Translates every window of the application.
void translate_all_windows(const CaptionTable &table);

// From now on a window is translated from the caption table when it is shown, unless it
// was translated since the table was last put in force by translate_all_windows(): the
// windows made on demand (the object editor, the bulk change...) show the language in
// force. A window's texts that the program sets before showing it belong to components
// of tag 100 or without an entry.
void translate_windows_when_shown();

// Reads the language file into the caption table and translates every window.
void tlumacz_formularze(const QString &plik);
