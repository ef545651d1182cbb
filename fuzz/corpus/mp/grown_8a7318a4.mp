A,0,0.KCH
Migration
Pop. ALL
œÛPop. -01
