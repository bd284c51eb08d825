// The boundary-scan description the viewer verbs give a part: the vendor's where the plug-in
// finds one, else the synthetic one the build writes beside quillhost.
#pragma once

class THostObject;

// Makes sure the driver has a boundary-scan description before a viewer asks for it (adding the
// synthetic folder to ARTIX7_BSDL_PATH when needed) and prints which one it is. Throws
// EQuillError when there is none at all.
void ChooseBoundaryScanDescription(const THostObject& driver);
