// Anchors the resource library; the compiled .qrc files register themselves.
