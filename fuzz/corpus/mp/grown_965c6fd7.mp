Two ptcPop.¾à³
³12

Pop. 0
~3

