#pragma once
#include <QString>

// The name proposed for an untitled project: the file-name pattern of the options
// (`e_FileNamePattern`) with its tags filled as for a document ("htm"), every blank made
// "_", Polish letters made their base letters, and the characters a file name cannot hold,
// and ".", dropped. Empty when the pattern gives nothing; when it gives no letter or digit
// (its tags empty, only "-" left between them), the first profile's name made a file name
// the same way, or "profil" when that says nothing either.
QString proposed_project_file_name();
