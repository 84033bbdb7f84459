// The image views library; its files are added as they are written.
