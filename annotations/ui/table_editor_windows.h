#pragma once
#include "annotations/ui/annotation_dialog.h"

class BoundaryEditor;
class CrossSectionEditor;
class OrdinateEditor;
class QAction;
class QComboBox;
class TerrainDescEditor;
class TtGeo;

// The windows of the table editors that have more than the common frame shows.

// Terrain descriptions: the hatching of the terrain outside the described stretches below
// the table, and a paste into a number column only of a number.
class TerrainDescDialog : public AnnotationDialog {
    Q_OBJECT
public:
    TerrainDescDialog(TerrainDescEditor &editor, QWidget *parent = nullptr);
    QComboBox *cb_TerrainHatchingAs = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void grid_paste() override;
};

// Cross sections: Enter in, or a click on, the "Geo" cell opens the soil profile of the
// row's cross section.
class CrossSectionDialog : public AnnotationDialog {
    Q_OBJECT
public:
    CrossSectionDialog(CrossSectionEditor &editor, QWidget *parent = nullptr);
    TtGeo &soil_profile() const { return *tGeo_; }
    // The soil profile of the cursor row's cross section; nothing when the row shows none.
    void open_soil_profile();
    bool sagKeyDown(QKeyEvent *event, bool in_editor) override;

protected:
    void done(int result) override;

private:
    CrossSectionEditor &editor_;
    TtGeo *tGeo_;
};

// Extra ordinates: closing recomputes the profile with them.
class OrdinateDialog : public AnnotationDialog {
    Q_OBJECT
public:
    OrdinateDialog(OrdinateEditor &editor, QWidget *parent = nullptr);

protected:
    void done(int result) override;
};

// Plot boundaries: "Z automatu" in the table's popup, and a paste into the distance
// column only of a number.
class BoundaryDialog : public AnnotationDialog {
    Q_OBJECT
public:
    BoundaryDialog(BoundaryEditor &editor, QWidget *parent = nullptr);
    QAction *mi_Automatic = nullptr;

protected:
    void grid_paste() override;

private:
    BoundaryEditor &editor_;
};
