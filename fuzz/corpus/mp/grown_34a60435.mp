Two ptcPop.¾à­p..op0
~3

