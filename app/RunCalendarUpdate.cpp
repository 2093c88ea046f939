// Placeholder until the update run is wired to the windows.
