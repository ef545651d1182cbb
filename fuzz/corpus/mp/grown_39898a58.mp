N0x1Ag0x1Aiaotnr line closes t hel,st
A,0,0.KSt5ctypeIcEpMigration. 1
--shi5
Poיייייייייייייייייייייייייייייייייייp. 2
5
