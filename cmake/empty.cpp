// An empty source for libraries that have nothing else to build.
