D.Pop. ALLCà?3
