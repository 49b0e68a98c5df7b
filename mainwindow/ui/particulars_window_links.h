#pragma once
#include "files/particulars/particulars_links.h"

#include <functional>

class Ttopcje;

// The options dialog, made when it is first asked for (CommandWiring::options).
using OptionsWindow = std::function<Ttopcje &()>;

// The particulars dialog's links in the running program: those of the project, and the
// options dialog on its personnel page for "dostosuj listę..." of the designer list.
class WindowParticularsLinks : public ProjectParticularsLinks {
public:
    explicit WindowParticularsLinks(OptionsWindow options) : options_(std::move(options)) {}

    // Modal; the designer list takes the names of the staff grid when it opens next.
    void open_personnel_options() override;

private:
    OptionsWindow options_;
};
