..DCHаD.CHраі
