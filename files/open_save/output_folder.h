#pragma once
#include <QString>

// The folders where the program puts what it writes for the user, each ending with "/".

// The projects folder (katalog_projektow; while it is not set, the documents folder +
// "projects/", or the configuration folder before start-up set the folders), made when it
// is missing, so that a file dialog opens there and not in the
// program's working folder.
QString projects_folder();

// Where generated documents and exports go and where their dialogs start: the folder of
// the project's file, or the projects folder while the project is untitled.
QString output_folder();
