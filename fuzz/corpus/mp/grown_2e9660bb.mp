Seven patches cta oordinatis with many digits, far from00,habitat.KCH
p6,nan370.7σσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσσ,654
0
0
Pop. . 2
Pop. 3
0*5
  
07
0
Po
  φυΞυp17ΞυΟυ0
Pop. 4. 4
0
5
5