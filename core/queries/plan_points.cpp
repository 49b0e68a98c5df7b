#include "core/queries/plan_points.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"

bool first_angle_in_plan(const std::vector<wezel> &w, const wezel *joint, const wezel *after)
{
    if (w.size() < 2 || !measured_in_plan(w[0], w[1]))
        return false;
    if (!joint)
        return true;
    return has_plan_point(*joint) && after && has_plan_point(*after);
}

QString half_plan_point_hint(const PlanPoint &p)
{
    const LogicalColumn missing = p.x() ? LogicalColumn::wsply : LogicalColumn::wsplx;
    return fill_placeholders(read_lang_msg(QStringLiteral("msg_HalfPlanPoint"),
                                           QString::fromUtf8("Węzeł ma tylko jedną współrzędną. Otrzyma punkt w "
                                                             "planie, gdy zostanie wpisane także pole \"%s\".")),
                             {nazwy_kolumn[code_of(missing)]});
}
