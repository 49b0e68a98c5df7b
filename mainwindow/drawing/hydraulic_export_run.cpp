#include "mainwindow/drawing/hydraulic_export_run.h"

#include "core/earthwork/project_look.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "mainwindow/drawing/scheme_positions.h"

namespace {

// The view button put back down on every path out, also when the writer throws.
class RememberedView {
public:
    RememberedView() : view_(Form1.preview_button()) {}
    ~RememberedView()
    {
        if (view_ != Form1State::PreviewButton::tb_PreviewScheme)
            Form1.press_preview_button(view_);
    }
    RememberedView(const RememberedView &) = delete;
    RememberedView &operator=(const RememberedView &) = delete;

private:
    Form1State::PreviewButton view_;
};

} // namespace

HydraulicExport run_hydraulic_export(HydraulicTarget target, const QString &path,
                                     const std::function<void()> &make_drawing, QString *error)
{
    const RememberedView remembered;
    make_scheme_positions(make_drawing);
    // The export reads the project as the scheme's drawing placed it, its manholes worked
    // out in a look at it.
    const ProjectLook look = project_look(odcinki, biezacy_projekt);
    return target == HydraulicTarget::epanet ? create_epa_water(look.profiles, look.project, path, error)
                                             : create_epa_swmm(look.profiles, look.project, path, error);
}

QString no_network_text(HydraulicTarget target)
{
    if (target == HydraulicTarget::epanet)
        return read_lang_msg(QStringLiteral("msg_ExportNoWaterNetwork"),
                             QStringLiteral("Sieć wodociągowa projektu nie ma żadnego odcinka między dwoma węzłami: nic nie wyeksportowano."));
    return read_lang_msg(QStringLiteral("msg_ExportNoSewerNetwork"),
                         QStringLiteral("Sieci kanalizacyjna i deszczowa projektu nie mają żadnego odcinka między dwoma węzłami: nic nie wyeksportowano."));
}
