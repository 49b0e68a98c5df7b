#include "fuzz/checks/fuzz_checks.h"

#include "fuzz/checks/fuzz_check_support.h"
#include "tests/drawing_model/drawing_model_support.h"

// The DXF reader: whatever it reads, the drawing written back from the model reads again
// without a message into the same model. A reader that silently drops or changes what it
// has accepted, or a model that writes what the reader cannot take, breaks this.
FuzzViolation check_dxf(const QByteArray &input)
{
    FreshProgramState state;
    const ReadDrawing first = read_drawing(input);
    const QByteArray written = write_drawing(first.layers, first.emin, first.emax);
    state.forget_messages();
    const ReadDrawing again = read_drawing(written);
    const QStringList messages = state.messages({"ask", "notice", "warning", "error"});
    if (!messages.isEmpty())
        return QStringLiteral("the drawing written from the model is not read cleanly: ") + messages.first();
    const QStringList before = drawing_dump(first.layers);
    const QStringList after = drawing_dump(again.layers);
    if (before != after)
        return lines_differ(QStringLiteral("written and read again, the drawings differ"), before, after);
    return std::nullopt;
}
