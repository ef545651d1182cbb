Téÿp7ÿÿ
Pop. ········ÿ·ÿÿ··ÿ··ð··IHHH·····21470=IHHH·····ls!after
