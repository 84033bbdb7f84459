// The shared services library; its files are added as they are written.
