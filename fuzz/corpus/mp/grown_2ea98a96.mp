Third iττ.ττττKC,ν.DCHν@.m
/5,