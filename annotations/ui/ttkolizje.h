#pragma once
#include "annotations/ui/annotation_dialog.h"

class QAction;
class QButtonGroup;
class QStatusBar;
class Ttkolizje;

// The window of the crossings editor "Edytor kolizji": the common editor window with the
// medium filter, the pipe-ordinate mode ("dna", "osi"), the status panel, the actions of
// the crossing clipboard and of links, and the popup menu. The link action opens the node
// picker (`link_requested`, connected by the program).
class TtkolizjeWindow : public AnnotationDialog {
    Q_OBJECT
public:
    explicit TtkolizjeWindow(Ttkolizje &editor, QWidget *parent = nullptr);

    void sync() override;
    bool sagKeyDown(QKeyEvent *event, bool in_editor) override;

    // The window's actions, by name ("a_CrossingInsert", "a_LinkCreate", ...).
    QAction *action(const QString &name) const;
    void pm_kolizjePopup();

signals:
    // "Utwórz połączenie z innym profilem w  projekcie": the node picker in crossing mode.
    void link_requested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void grid_paste() override;
    bool clear_filter_box(QObject *box) override;
    bool append_keeps_column() const override { return true; }

private:
    QAction *add_action(const char *name, const QString &caption, const QString &hint);
    Ttkolizje &editor_;
    QComboBox *cb_medium;
    QButtonGroup *rg_PipeOrdinateMode;
    QStatusBar *sb;
};
