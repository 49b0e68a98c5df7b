#pragma once

class DXF_Writer;

// The user line classes along the profile being drawn, each from the user band of its name.
void linie_uzytkownika(DXF_Writer &w);
