#pragma once
#include "costs/tkosztorysoptions_state.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The estimate options dialog `TtKosztorysOptions` over `tKosztorysOptions`
// (costs/tkosztorysoptions_state.h): which estimates printouts take, position numbering,
// the scheme, library and catalogue files, the rounding switch and, on its second page,
// the ignored items. OK takes the fields for this run, "Zapisz" also stores the options,
// "Anuluj" changes nothing.
class TtKosztorysOptions : public QDialog {
    Q_OBJECT
public:
    explicit TtKosztorysOptions(QWidget *parent = nullptr);

    // Shows the options modally; true after OK or "Zapisz".
    bool run();

    QTabWidget *pg_Options;
    QWidget *ts_CalcProp;
    QWidget *ts_CalcPropIgnoredList;
    QGroupBox *gb_Options;
    QCheckBox *cb_OnlyActiveTab;
    QCheckBox *cb_ContinuousPosNumbering;
    QLineEdit *e_CalcTemplate;
    QToolButton *sb_ChooseTemplateFile;
    QToolButton *sb_EditTemplateFile;
    QLineEdit *e_CalcLibrary;
    QToolButton *sb_ChooseLibraryFile;
    QToolButton *sb_EditLibraryFile;
    QLineEdit *e_Catalog;
    QToolButton *sb_ChooseCatalogFile;
    QCheckBox *cb_RoundingCorrection;
    QPlainTextEdit *m_IgnoredList;
    QCheckBox *cb_IgnoredPositionMessages;
    QPushButton *b_Cancel;
    QPushButton *b_Save;
    QPushButton *b_OK;

private:
    void show_fields(const KosztorysOptionsFields &fields);
    KosztorysOptionsFields fields() const;
    static void show_file(QLineEdit *edit, const QString &path);
};
