A blank nidiesn e te,1,0,x.KCH

BÿõßÍõÊ
