#include "drawing_model/drawing_error.h"

namespace {
QString with_line(const QString &err_msg, int line)
{
    if (line < 0)
        return err_msg;
    return err_msg + QStringLiteral("\r\nNastąpił błąd w lub w pobliżu linii numer ") + QString::number(line);
}
} // namespace

DXF_read_exception::DXF_read_exception(const QString &err_msg, int line) : DrawingError(with_line(err_msg, line)) {}
