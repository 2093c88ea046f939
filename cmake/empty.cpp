// Keeps a folder library buildable while the folder has no source of its own.
