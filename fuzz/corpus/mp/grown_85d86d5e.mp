A,0,Four `Dimensi viu›slnea in blocks0.
Celf 1 nankm .
p1

5i%